import { AlertTriangle, Cloud, FolderSync, History, Laptop, Power, RefreshCw } from "lucide-react";
import { useState } from "react";
import type { SyncStatus } from "../services/host";
import { SettingsGroup, SettingsRow } from "./SettingsRow";
import { SyncEncryptionRows } from "./SyncEncryption";
import { useSyncState } from "./useSyncState";

const button = (label: string) => <span className="rounded-md bg-white/10 px-2.5 py-1 text-xs font-medium">{label}</span>;

/** "3 minutes ago" for a host timestamp; the date for anything older than a day. */
export function sinceText(iso: string | null, now = Date.now()): string {
  if (!iso) return "never";
  const then = Date.parse(iso);
  if (Number.isNaN(then)) return "never";
  const minutes = Math.round((now - then) / 60000);
  if (minutes < 1) return "just now";
  if (minutes < 60) return `${minutes} minute${minutes === 1 ? "" : "s"} ago`;
  const hours = Math.round(minutes / 60);
  if (hours < 24) return `${hours} hour${hours === 1 ? "" : "s"} ago`;
  return new Date(then).toLocaleDateString();
}

function statusLine(status: SyncStatus): string {
  if (status.lastError) return status.lastError;
  const waiting = status.waiting === 0 ? "nothing waiting" : `${status.waiting} change${status.waiting === 1 ? "" : "s"} waiting`;
  return `Last synced ${sinceText(status.lastSync)} · ${waiting}`;
}

/** Settings → "Sync": the folder, this machine's name, the status and the actions. */
export function SyncSection() {
  const { status, busy, error, chooseFolder, syncNow, stop, rename, replaceStatus } = useSyncState();
  if (!status) return null;
  if (!status.enabled)
    return (
      <SettingsGroup title="Sync">
        <SettingsRow
          Icon={FolderSync}
          title="Sync between your computers"
          subtitle={error ?? "Off - choose a folder that Syncthing or your cloud drive keeps in step"}
          mark={button(busy === "choosing" ? "..." : "Choose folder")}
          onClick={() => void chooseFolder()}
          disabled={busy !== null}
          testId="settings-sync-folder"
        />
      </SettingsGroup>
    );
  return (
    <SettingsGroup title="Sync">
      <SettingsRow Icon={FolderSync} title="Sync folder" subtitle={status.folder ?? ""} mark={button("Change")} onClick={() => void chooseFolder()} disabled={busy !== null} testId="settings-sync-folder" />
      <MachineName key={status.machineName} name={status.machineName} onRename={rename} />
      <SettingsRow
        Icon={status.lastError || error ? AlertTriangle : RefreshCw}
        title="Sync now"
        subtitle={error ?? statusLine(status)}
        mark={button(busy === "syncing" ? "Syncing..." : "Sync now")}
        onClick={() => void syncNow()}
        disabled={busy !== null}
        testId="settings-sync-now"
      />
      <SyncEncryptionRows status={status} onStatus={replaceStatus} />
      {status.machines.length > 0 && (
        <div className="px-4 py-3" data-testid="settings-sync-machines">
          <p className="mb-1 text-xs font-medium text-foreground/50">Other computers</p>
          <ul className="space-y-1 text-sm">
            {status.machines.map((m) => (
              <li key={m.device} className="flex items-center gap-2">
                <Cloud className="size-4 text-foreground/40" aria-hidden />
                <span className="flex-1 truncate">{m.name || "Unnamed computer"}</span>
                <span className="text-xs text-foreground/50">{sinceText(m.lastSeen)}</span>
              </li>
            ))}
          </ul>
        </div>
      )}
      {status.conflicts.length > 0 && (
        <div className="px-4 py-3 text-sm" data-testid="settings-sync-conflicts">
          <p className="flex items-center gap-2 text-xs font-medium text-foreground/50">
            <History className="size-4" aria-hidden />
            Edited on two computers at once: the other text is kept in each note's history
          </p>
          <ul className="mt-1 list-inside list-disc text-foreground/80">
            {status.conflicts.slice(0, 5).map((c) => (
              <li key={`${c.noteId}-${c.at}`} className="truncate">
                {c.title || "Untitled"} <span className="text-xs text-foreground/40">{sinceText(c.at)}</span>
              </li>
            ))}
          </ul>
        </div>
      )}
      {status.damaged.length > 0 && (
        <p className="px-4 py-3 text-sm text-red-400" data-testid="settings-sync-damaged">
          {status.damaged.length === 1
            ? `A damaged change file from ${status.damaged[0]!.name || "another computer"} was skipped; nothing was taken from it.`
            : `${status.damaged.length} damaged change files were skipped; nothing was taken from them.`}
        </p>
      )}
      <SettingsRow Icon={Power} title="Stop syncing" subtitle="The folder and its files stay as they are" mark={button(busy === "stopping" ? "..." : "Stop")} onClick={() => void stop()} disabled={busy !== null} testId="settings-sync-stop" />
    </SettingsGroup>
  );
}

/** Keyed by the stored name, so a rename that lands starts it afresh. */
function MachineName({ name, onRename }: { name: string; onRename(name: string): Promise<void> }) {
  const [draft, setDraft] = useState(name);
  const commit = () => {
    if (draft.trim()) void onRename(draft);
    else setDraft(name);
  };
  return (
    <label className="flex w-full items-center gap-4 px-4 py-3">
      <span className="flex size-9 shrink-0 items-center justify-center rounded-lg bg-white/5 text-primary">
        <Laptop className="size-[18px]" aria-hidden />
      </span>
      <span className="min-w-0 flex-1">
        <span className="block text-sm font-medium text-foreground">This computer</span>
        <span className="block text-xs text-foreground/50">The name other computers show for it</span>
      </span>
      <input
        data-testid="settings-sync-name"
        aria-label="This computer's name"
        value={draft}
        maxLength={80}
        onChange={(e) => setDraft(e.target.value)}
        onBlur={commit}
        onKeyDown={(e) => {
          if (e.key === "Enter") e.currentTarget.blur();
          if (e.key === "Escape") {
            e.stopPropagation();
            setDraft(name);
          }
        }}
        className="w-40 rounded-md border border-white/10 bg-background px-2 py-1 text-sm focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary"
      />
    </label>
  );
}
