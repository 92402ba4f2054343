import { useEffect, useState } from "react";
import { toast } from "sonner";
import type { NoteVersionRow } from "../data";
import { page } from "../shell";
import { rememberRestore } from "./restoreUndo";
import { loadVersions, restoreVersion } from "./versionStore";

const RELOAD_DELAY_MS = 1200;

/** A note's versions and the restore. Mounted per note, so another note starts with a clear selection. */
export function useVersionHistory(noteId: string, onClose: () => void) {
  const [versions, setVersions] = useState<NoteVersionRow[]>([]);
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const [restoring, setRestoring] = useState(false);

  useEffect(() => {
    let current = true;
    void loadVersions(noteId).then((list) => current && setVersions(list));
    return () => {
      current = false;
    };
  }, [noteId]);

  const selected = versions.find((v) => v.id === selectedId) ?? null;
  const restore = async () => {
    if (!selected) return;
    setRestoring(true);
    const restored = await restoreVersion(noteId, selected);
    setRestoring(false);
    if (!restored) {
      toast.error("Failed to restore version");
      return;
    }
    // Its undo outlives the reload.
    rememberRestore(restored);
    toast.success("Version restored");
    onClose();
    // Long enough to read the toast before every view starts afresh.
    setTimeout(() => page.reload(), RELOAD_DELAY_MS);
  };
  return { versions, selected, selectedId, setSelectedId, restoring, restore };
}
