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
import type { NoteWriteRow } from "./changeQueue";
import { loadWholeNote, whileWriting } from "./noteBodies";
import { putCachedNote, updateCachedNote, ALL_NOTES_KEY } from "./noteCache";
import { listedOf, titleOrUntitled, withContent, type ListedNote, type SortMode } from "./noteRecords";
import { insertNote, noteWriteRow, restoreNote, trashNote, updateNote, writePinned } from "./noteWrites";
import { savedRecord } from "./saveRule";
import type { Panes } from "./usePanes";

interface Deps {
  allNotes: ListedNote[];
  setAllNotes: React.Dispatch<React.SetStateAction<ListedNote[]>>;
  activeFolderId: string | null;
  sortMode: SortMode;
  panes: Panes;
  history: Pick<ActionHistory, "addAction">;
  fetchNotes(options?: { quiet?: boolean }): Promise<void>;
}

export function useNoteActions(deps: Deps) {
  // Handlers read the latest lists without being rebuilt on every change.
  const live = useRef(deps);
  useLayoutEffect(() => {
    live.current = deps;
  });

  // The lists hold light rows; a note saved here gets its preview cut as the host would.
  const replaceNote = (next: NoteRow) => {
    const listed = listedOf(next);
    live.current.setAllNotes((list) => list.map((n) => (n.id === next.id ? listed : n)));
  };
  const removeNote = (id: string) => live.current.setAllNotes((list) => list.filter((n) => n.id !== id));
  const addNote = (note: ListedNote) => live.current.setAllNotes((list) => [note, ...list.filter((n) => n.id !== note.id)]);
  const store = (row: NoteRow, write: (row: NoteWriteRow) => ReturnType<typeof updateNote>) =>
    whileWriting(row.id, row.content, () => write(noteWriteRow(row)));
  /** The `updated_at` of the note as the editor of `session` opened or last saved it. */
  const startedFrom = (id: string, session: number): string | null | undefined => {
    const open = live.current.panes.noteIn(session);
    return open?.id === id ? open.updated_at : undefined;
  };

  // Notes created here but not yet in the lists: a second save before the
  // lists catch up updates the note instead of creating it again.
  const created = useRef(new Map<string, NoteRow>());

  /**
   * The whole note a save replaces (what an undo writes back): the list's
   * columns with the content its editor opened or last saved; read by id
   * only when that editor holds another note.
   */
  const openedBefore = (listed: ListedNote, session: number): NoteRow | null => {
    const open = live.current.panes.noteIn(session);
    return open?.id === listed.id ? withContent(listed, open.content) : null;
  };

  const handleSaveNote = useCallback(async (draft: NoteDraft, keepOpen: boolean, session: number) => {
    const { allNotes, activeFolderId, panes, history, sortMode } = live.current;
    let stage = "before";
    try {
      const now = new Date().toISOString();
      const id = draft.id || newId();
      const listed = allNotes.find((n) => n.id === id);
      if (listed) created.current.delete(id);
      const previous = listed ? (openedBefore(listed, session) ?? (await loadWholeNote(listed))) : created.current.get(id);
      const base = startedFrom(id, session);
      if (previous === null) {
        toast.error("Error saving note");
        return;
      }
      const record = savedRecord(draft, id, previous, activeFolderId, now);
      const problem = validateNote(record);
      if (problem !== null) {
        toast.error(problem || "Invalid note data");
        return;
      }

      if (!previous) {
        created.current.set(id, record);
        addNote(listedOf(record));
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
            addNote(listedOf(record));
            await store(record, updateNote);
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
            await store(previous, updateNote);
            toast.success("Note update undone");
          },
          redo: async () => {
            replaceNote(record);
            await store(record, updateNote);
            toast.success("Note update redone");
          },
        });
      }
      if (!keepOpen) toast.success("Note updated successfully");
      panes.dispatch({ type: "saved", session, note: record, keepOpen });

      stage = "during";
      const outcome = await store(record, previous ? (row) => updateNote(row, base) : insertNote);
      if (outcome === "queued") {
        toast.error("Note saved (local only)");
        putCachedNote(record.folder_id ?? "all_notes", listedOf(record), sortMode);
        putCachedNote(ALL_NOTES_KEY, listedOf(record), sortMode);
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
      live.current.setAllNotes((list) => list.map((n) => (n.id === open.id ? { ...n, pinned: value } : n)));
      panes.dispatch({ type: "note-changed", note: { ...open, pinned: value } });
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

