import { useCallback, useEffect, useState } from "react";
import { toast } from "sonner";
import { App } from "../services/host";
import { announceUpdate } from "../shell";

/** What the rows show, asked afresh each time the screen mounts. */
export function useSettingsState() {
  const [hasLock, setHasLock] = useState(false);
  const [autostart, setAutostart] = useState(false);
  const [version, setVersion] = useState<string | null>(null);
  const [checking, setChecking] = useState(false);

  const refreshLock = useCallback(() => {
    App.HasAppLock().then(setHasLock, () => setHasLock(false));
  }, []);

  useEffect(() => {
    refreshLock();
    App.IsAutostartEnabled().then(setAutostart, () => {});
    App.GetVersion().then((v) => setVersion(v || null), () => {});
  }, [refreshLock]);

  const toggleAutostart = () => {
    const next = !autostart;
    // A refusal leaves the switch as it was, without a word.
    App.SetAutostart(next).then(() => setAutostart(next), () => {});
  };

  const checkUpdate = async () => {
    setChecking(true);
    try {
      const update = await App.CheckUpdate();
      if (update.available) announceUpdate(update);
      else toast("You're up to date");
    } catch {
      toast.error("Could not check for updates - are you online?");
    } finally {
      setChecking(false);
    }
  };

  return { hasLock, refreshLock, autostart, toggleAutostart, version, checking, checkUpdate };
}
