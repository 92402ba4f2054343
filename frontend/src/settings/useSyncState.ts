import { useCallback, useEffect, useState } from "react";
import { App, onHostEvent, type SyncStatus } from "../services/host";

type Busy = "choosing" | "syncing" | "stopping" | null;

/**
 * The Settings "Sync" section's state: the host's status, read on mount and
 * replaced by every answer and every "sync-status" event, and the section's
 * actions. A refused action leaves the status as it was and says why.
 */
export function useSyncState() {
  const [status, setStatus] = useState<SyncStatus | null>(null);
  const [busy, setBusy] = useState<Busy>(null);
  const [error, setError] = useState<string | null>(null);

  useEffect(() => {
    App.GetSyncStatus().then(setStatus, () => setStatus(null));
    return onHostEvent("sync-status", (next) => setStatus(next));
  }, []);

  const run = useCallback(async (what: Busy, action: () => Promise<SyncStatus | null>) => {
    setBusy(what);
    setError(null);
    try {
      const next = await action();
      if (next) setStatus(next);
    } catch (thrown) {
      setError(thrown instanceof Error ? thrown.message : String(thrown));
    } finally {
      setBusy(null);
    }
  }, []);

  const chooseFolder = () =>
    run("choosing", async () => {
      const folder = await App.ChooseSyncFolder();
      return folder ? App.StartSync(folder, status?.machineName ?? "") : null;
    });
  const syncNow = () => run("syncing", () => App.SyncNow());
  const stop = () => run("stopping", () => App.StopSync());
  const rename = (name: string) => {
    if (!status || name.trim() === status.machineName) return Promise.resolve();
    return run(null, () => App.SetSyncMachineName(name));
  };

  return { status, busy, error, chooseFolder, syncNow, stop, rename, replaceStatus: setStatus };
}
