// Saving, deleting and pinning notes from the dashboard. Lists change at once;
// the store is written afterwards; every change is an entry in the history.
import { useCallback, useLayoutEffect, useRef } from "react";
import toast from "react-hot-toast";
import { newId, type NoteRow } from "../data";
import { validateNote, type NoteDraft } from "../editor";
import { mayDelete } from "../protection";
import type { ActionHistoryValue as ActionHistory } from "../services/history";
import { plainTitle } from "../services/markup";
import { confirmAction } from "../shell";
import { putCachedNote, updateCachedNote, ALL_NOTES_KEY } from "./noteCache";
import { titleOrUntitled, type SortMode } from "./noteRecords";
import { insertNote, restoreNote, trashNote, updateNote, writePinned, type NoteWriteRow } from "./noteWrites";
import { savedRecord } from "./saveRule";
import type { Panes } from "./usePanes";

interface Deps {
  allNotes: NoteRow[];
  setAllNotes: React.Dispatch<React.SetStateAction<NoteRow[]>>;
  activeFolderId: string | null;
  sortMode: SortMode;
  panes: Panes;
  history: Pick<ActionHistory, "addAction">;
  fetchNotes(options?: { quiet?: boolean }): Promise<void>;
}

const writeRow = (n: NoteRow): NoteWriteRow => ({
  id: n.id,
  title: n.title,
  content: n.content,
  user_id: n.user_id,
  pinned: n.pinned,
  position: n.position,
  created_at: n.created_at,
  updated_at: n.updated_at,
  folder_id: n.folder_id,
  is_protected: n.is_protected,
  password: n.password,
});

export function useNoteActions(deps: Deps) {
  // Handlers read the latest lists without being rebuilt on every change.
  const live = useRef(deps);
  useLayoutEffect(() => {
    live.current = deps;
  });

  const replaceNote = (next: NoteRow) => live.current.setAllNotes((list) => list.map((n) => (n.id === next.id ? next : n)));
  const removeNote = (id: string) => live.current.setAllNotes((list) => list.filter((n) => n.id !== id));
  const addNote = (note: NoteRow) => live.current.setAllNotes((list) => [note, ...list.filter((n) => n.id !== note.id)]);

  // Notes created here but not yet in the lists: a second save before the
  // lists catch up updates the note instead of creating it again.
  const created = useRef(new Map<string, NoteRow>());

  const handleSaveNote = useCallback(async (draft: NoteDraft, keepOpen: boolean, session: number) => {
    const { allNotes, activeFolderId, panes, history, sortMode } = live.current;
    let stage = "before";
    try {
      const now = new Date().toISOString();
      const id = draft.id || newId();
      const listed = allNotes.find((n) => n.id === id);
      if (listed) created.current.delete(id);
      const previous = listed ?? created.current.get(id);
      const record = savedRecord(draft, id, previous, activeFolderId, now);
      const problem = validateNote(record);
      if (problem !== null) {
        toast.error(problem || "Invalid note data");
        return;
      }

      if (!previous) {
        created.current.set(id, record);
        addNote(record);
        history.addAction({
          type: "CREATE_NOTE",
          description: `Created note: ${titleOrUntitled(record.title)}`,
          data: record,
          undo: async () => {
            removeNote(record.id);
            await trashNote(record.id, new Date().toISOString());
            toast.success("Note creation undone");
          },
          redo: async () => {
            addNote(record);
            await updateNote(writeRow(record));
            toast.success("Note creation redone");
          },
        });
        toast.success("Note created successfully");
      } else {
        if (created.current.has(id)) created.current.set(id, record);
        replaceNote(record);
        history.addAction({
          type: "UPDATE_NOTE",
          description: `Updated note: ${titleOrUntitled(record.title)}`,
          data: { previous, record },
          undo: async () => {
            replaceNote(previous);
            await updateNote(writeRow(previous));
            toast.success("Note update undone");
          },
          redo: async () => {
            replaceNote(record);
            await updateNote(writeRow(record));
            toast.success("Note update redone");
          },
        });
      }
      if (!keepOpen) toast.success("Note updated successfully");
      panes.dispatch({ type: "saved", session, note: record, keepOpen });

      stage = "during";
      const outcome = previous ? await updateNote(writeRow(record)) : await insertNote(writeRow(record));
      if (outcome === "queued") {
        toast.error("Note saved (local only)");
        putCachedNote(record.folder_id ?? "all_notes", record, sortMode);
        putCachedNote(ALL_NOTES_KEY, record, sortMode);
        return;
      }
      await live.current.fetchNotes({ quiet: true });
    } catch (thrown) {
      console.error("Error saving note:", thrown);
      toast.error(stage === "during" ? "Error saving note." : "Error saving note");
    }
  }, []);

  const deleteNote = useCallback(async (id: string) => {
    const target = live.current.allNotes.find((n) => n.id === id);
    if (!target) return;
    const sure = await confirmAction(`Are you sure you want to delete the note "${plainTitle(target.title)}"?`, {
      title: "Delete Note",
      confirmLabel: "Delete",
      danger: true,
    });
    if (!sure) return;
    if (!(await mayDelete(target, titleOrUntitled(target.title)))) {
      toast.error("Incorrect password. Deletion cancelled.");
      return;
    }
    const { panes, history } = live.current;
    removeNote(id);
    created.current.delete(id);
    panes.dispatch({ type: "deleted", id });
    history.addAction({
      type: "DELETE_NOTE",
      description: `Deleted note: ${titleOrUntitled(target.title)}`,
      data: target,
      undo: async () => {
        addNote(target);
        await restoreNote(target.id);
        toast.success("Deletion undone");
      },
      redo: async () => {
        removeNote(target.id);
        await trashNote(target.id, new Date().toISOString());
        toast.success("Deletion redone");
      },
    });
    try {
      const outcome = await trashNote(id, new Date().toISOString());
      toast.success(outcome === "stored" ? "Note moved to trash" : "Note moved to trash (local only)");
      updateCachedNote(id, () => null);
    } catch (thrown) {
      console.error("Failed to delete note:", thrown);
      toast.error("Failed to delete note");
      addNote(target);
    }
  }, []);

  const togglePin = useCallback(async () => {
    const { panes } = live.current;
    const open = panes.main?.note;
    if (!open) return;
    const pinned = !open.pinned;
    const flip = (value: boolean) => {
      const next = { ...open, pinned: value };
      replaceNote(next);
      panes.dispatch({ type: "note-changed", note: next });
    };
    flip(pinned);
    if (await writePinned(open.id, pinned)) toast.success(pinned ? "Note pinned" : "Note unpinned");
    else {
      toast.error("Failed to update pin status");
      flip(!pinned);
    }
  }, []);

  return { handleSaveNote, deleteNote, togglePin };
}

