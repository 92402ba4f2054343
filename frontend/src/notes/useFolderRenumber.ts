// While a folder is open in "custom" mode its notes hold whole positions
// 0, 1, 2 ... per group, so a drop there writes only what it moves.
import { useEffect } from "react";
import { writeCachedListLater } from "./noteCache";
import type { ListedNote, SortMode } from "./noteRecords";
import { writePositions } from "./noteWrites";
import { applyChanges, renumberChanges } from "./reorder";

interface Deps {
  activeFolderId: string | null;
  sortMode: SortMode;
  /** The active folder's notes. */
  shownNotes: ListedNote[];
  setAllNotes: React.Dispatch<React.SetStateAction<ListedNote[]>>;
}

export function useFolderRenumber({ activeFolderId, sortMode, shownNotes, setAllNotes }: Deps): void {
  useEffect(() => {
    if (activeFolderId === null || sortMode !== "custom") return;
    const changes = renumberChanges(shownNotes);
    if (changes.length === 0) return;
    // The lists take the numbers too, or the next change would write them again.
    setAllNotes((all) => applyChanges(all, changes));
    writeCachedListLater(activeFolderId, applyChanges(shownNotes, changes), "custom");
    void writePositions(changes);
  }, [activeFolderId, sortMode, shownNotes, setAllNotes]);
}
