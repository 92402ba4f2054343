// Moving and bulk-deleting the selected notes. The lists change at once; a
// failed store write ends in a toast and a reload of all notes.
import toast from "react-hot-toast";
import type { FolderRow } from "../data";
import { moveNotes } from "../folders";
import { confirmAction } from "../shell";
import { moveQuestion, skipProtected, withFolder } from "./bulkRules";
import { clearNoteCache } from "./noteCache";
import type { ListedNote, SortMode } from "./noteRecords";
import { trashNote } from "./noteWrites";

interface Deps {
  allNotes: ListedNote[];
  setAllNotes: React.Dispatch<React.SetStateAction<ListedNote[]>>;
  fetchNotes(options?: { quiet?: boolean }): Promise<void>;
  folders: readonly FolderRow[];
  selection: { selected: ReadonlySet<string>; clear(): void };
  changeSortMode(mode: SortMode, options?: { reload?: boolean; save?: boolean }): void;
}

export function useNoteMoves(d: Deps) {
  const reload = () => {
    clearNoteCache();
    void d.fetchNotes({ quiet: true });
  };

  /** A drop on a folder (or with null on "All Notes"). */
  const moveTo = async (ids: string[], folderId: string | null) => {
    const name = folderId === null ? "All Notes" : (d.folders.find((f) => f.id === folderId)?.name ?? "folder");
    d.setAllNotes((notes) => withFolder(notes, ids, folderId));
    d.selection.clear();
    if (!(await moveNotes(ids, folderId))) {
      toast.error(folderId === null ? "Error moving notes" : "Error moving notes to folder");
      reload();
      return;
    }
    clearNoteCache();
    toast.success(`Moved ${ids.length} notes to ${name}`);
    // The folder's notes are about to be renumbered in their hand-made order; the user's saved mode stays.
    if (folderId !== null) d.changeSortMode("custom", { reload: false, save: false });
  };

  /** A click on a tab while notes are selected: asks first. */
  const askMove = async (folder: FolderRow) => {
    const ids = [...d.selection.selected];
    const yes = await confirmAction(moveQuestion(ids.length, folder.name), { title: "Move Notes", confirmLabel: "Move" });
    if (!yes) return;
    d.setAllNotes((notes) => withFolder(notes, ids, folder.id));
    d.selection.clear();
    if (await moveNotes(ids, folder.id)) {
      clearNoteCache();
      toast.success(`Moved ${ids.length} notes to ${folder.name}`);
    } else {
      toast.error("Failed to move notes");
      reload();
    }
  };

  const bulkDelete = async () => {
    const count = d.selection.selected.size;
    const yes = await confirmAction("This action cannot be undone immediately. Notes will be permanently deleted.", {
      title: `Delete ${count} notes?`,
      confirmLabel: "Delete",
      danger: true,
    });
    if (!yes) return;
    const chosen = d.allNotes.filter((n) => d.selection.selected.has(n.id));
    const { kept, skipped } = skipProtected(chosen);
    if (skipped > 0) toast.error(`${skipped} protected note(s) skipped. Unlock them first to delete.`, { duration: 4000 });
    d.selection.clear();
    if (kept.length === 0) return;
    const gone = new Set(kept.map((n) => n.id));
    d.setAllNotes((notes) => notes.filter((n) => !gone.has(n.id)));
    const now = new Date().toISOString();
    const outcomes = await Promise.all(kept.map((n) => trashNote(n.id, now)));
    if (outcomes.every((o) => o === "stored")) {
      toast.success("Notes deleted");
      clearNoteCache();
    } else {
      toast.error("Failed to delete notes");
      reload();
    }
  };

  return { moveTo, askMove, bulkDelete };
}
