// Dragging notes within and between "Pinned" and "Notes": the lists change at
// once, the history can undo it, and the changed positions are written after.
import type { DropResult } from "@hello-pangea/dnd";
import { useCallback, useLayoutEffect, useRef } from "react";
import toast from "react-hot-toast";
import type { ActionHistoryValue } from "../services/history";
import { ALL_NOTES_KEY, writeCachedListLater } from "./noteCache";
import type { ListedNote, SortMode } from "./noteRecords";
import type { NoteSearch } from "./searchTexts";
import { writePositions } from "./noteWrites";
import { applyChanges, reorderChanges, type ListId } from "./reorder";

interface Deps {
  allNotes: ListedNote[];
  shownNotes: ListedNote[];
  setAllNotes: React.Dispatch<React.SetStateAction<ListedNote[]>>;
  search: NoteSearch;
  sortMode: SortMode;
  changeSortMode(mode: SortMode, options?: { reload?: boolean }): void;
  history: Pick<ActionHistoryValue, "addAction">;
}

const isListId = (id: string | undefined): id is ListId => id === "pinned-notes" || id === "unpinned-notes";

export function useReorder(deps: Deps): (result: DropResult) => void {
  const live = useRef(deps);
  useLayoutEffect(() => {
    live.current = deps;
  });

  return useCallback((result: DropResult) => {
    const { allNotes, shownNotes, setAllNotes, search, sortMode, changeSortMode, history } = live.current;
    const { source, destination } = result;
    if (!destination || !isListId(source.droppableId) || !isListId(destination.droppableId)) return;
    const changes = reorderChanges(
      shownNotes,
      { source: { listId: source.droppableId, index: source.index }, destination: { listId: destination.droppableId, index: destination.index } },
      search,
      sortMode,
    );
    if (changes.length === 0) return;
    const before = allNotes;
    const after = applyChanges(allNotes, changes);
    const show = (list: ListedNote[]) => {
      setAllNotes(list);
      writeCachedListLater(ALL_NOTES_KEY, list, "custom");
    };
    show(after);
    // The order on screen is the new custom order from now on.
    if (sortMode !== "custom") changeSortMode("custom", { reload: false });
    history.addAction({
      type: "REORDER_NOTES",
      description: "Reordered notes",
      data: changes,
      undo: async () => {
        show(before);
        await writePositions(before.filter((n) => changes.some((c) => c.id === n.id)).map((n) => ({ id: n.id, position: n.position, pinned: n.pinned })));
        toast.success("Note reordering undone");
      },
      redo: async () => {
        show(after);
        await writePositions(changes);
        toast.success("Note reordering redone");
      },
    });
    void writePositions(changes);
  }, []);
}
