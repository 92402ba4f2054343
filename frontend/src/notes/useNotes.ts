// The dashboard's notes: loading (with the cache and the change queue as
// fallbacks), the sort mode, and the lists shown for the active folder.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import toast from "react-hot-toast";
import { dataClient, LOCAL_USER_ID } from "../data";
import { changeQueue } from "./changeQueue";
import { sortNotes } from "./listRules";
import { ALL_NOTES_KEY, readCachedList, writeCachedListLater } from "./noteCache";
import { inFolder, isSortMode, numberFirstLoad, toListedRecord, type ListedNote, type SortMode } from "./noteRecords";
import { applyQueuedActions } from "./queuedActions";
import { loadSortMode, saveSortMode, writePositions } from "./noteWrites";

const LOADING_TOAST = "notes-loading";
// A toast that came and went within a few frames would only flash, so it waits this long for the load.
const LOADING_TOAST_DELAY_MS = 400;

export interface NotesState {
  /** Light rows: a note's content is read when it opens. */
  allNotes: ListedNote[];
  setAllNotes: React.Dispatch<React.SetStateAction<ListedNote[]>>;
  /** All notes of the active folder, sorted by the sort mode. */
  shownNotes: ListedNote[];
  sortMode: SortMode;
  /** Saves the mode (unless told not to); reloads the notes unless the caller already holds them in the new order. */
  changeSortMode(mode: SortMode, options?: { reload?: boolean; save?: boolean }): void;
  fetchNotes(options?: { quiet?: boolean }): Promise<void>;
  loaded: boolean;
}

// The columns the filters below fix are not read: with 100,000 notes each is megabytes of answer.
const READ_COLUMNS = "id, title, preview, pinned, created_at, updated_at, position, folder_id, is_protected, password, deleted_at, tags";

// Started at once (the builder itself only runs when awaited); the rows get the fixed columns back in toListedRecord.
const readNotes = () =>
  Promise.resolve(
    dataClient.from("notes").select(READ_COLUMNS).eq("user_id", LOCAL_USER_ID).eq("is_deleted", false).order("created_at", { ascending: false }),
  );
type NotesRead = Awaited<ReturnType<typeof readNotes>>;

export function useNotes(activeFolderId: string | null): NotesState {
  const [allNotes, setAllNotes] = useState<ListedNote[]>([]);
  const [sortMode, setSortMode] = useState<SortMode>("custom");
  const [loaded, setLoaded] = useState(false);
  // Every change of the mode goes through here first, so loads read the mode in force.
  const sortRef = useRef<SortMode>("custom");

  const loadNotes = useCallback(async (read: Promise<NotesRead>, quiet: boolean) => {
    const slow = quiet ? undefined : setTimeout(() => toast.loading("Loading notes...", { id: LOADING_TOAST }), LOADING_TOAST_DELAY_MS);
    try {
      const { data, error } = await read;
      let notes = data?.map(toListedRecord) ?? null;
      if (error || !notes) {
        clearTimeout(slow);
        toast.dismiss(LOADING_TOAST);
        notes = readCachedList(ALL_NOTES_KEY);
        if (!notes && changeQueue.getPendingActionsCount() === 0) {
          if (!quiet) toast.error("Could not load notes (Offline & No Cache)");
          return;
        }
        notes ??= [];
      }
      notes = applyQueuedActions(notes, changeQueue.getQueue());
      const numbered = numberFirstLoad(notes, sortRef.current);
      if (numbered.changed.length > 0) {
        void writePositions(numbered.changed.map(({ id, position }) => ({ id, position })));
      }
      setAllNotes(numbered.notes);
      writeCachedListLater(ALL_NOTES_KEY, numbered.notes, sortRef.current);
    } catch (thrown) {
      console.error("Failed to load notes:", thrown);
      if (!quiet) toast.error("Failed to load notes");
    } finally {
      clearTimeout(slow);
      toast.dismiss(LOADING_TOAST);
      setLoaded(true);
    }
  }, []);
  const fetchNotes = useCallback(({ quiet = false } = {}) => loadNotes(readNotes(), quiet), [loadNotes]);

  // Start: the sort mode decides the first load's numbering, so the notes are
  // asked for at the same time and numbered once the mode is in.
  useEffect(() => {
    let live = true;
    const notesRead = readNotes();
    void (async () => {
      const { mode, missing } = await loadSortMode(LOCAL_USER_ID);
      if (!live) return;
      if (missing) void saveSortMode(LOCAL_USER_ID, "custom");
      if (isSortMode(mode)) {
        sortRef.current = mode;
        setSortMode(mode);
      }
      await loadNotes(notesRead, false);
    })();
    return () => {
      live = false;
    };
  }, [loadNotes]);

  const changeSortMode = useCallback(
    (mode: SortMode, { reload = true, save = true } = {}) => {
      if (mode === sortRef.current) return;
      sortRef.current = mode;
      setSortMode(mode);
      if (save) void saveSortMode(LOCAL_USER_ID, mode);
      if (reload) void fetchNotes({ quiet: true });
    },
    [fetchNotes],
  );

  const shownNotes = useMemo(() => sortNotes(inFolder(allNotes, activeFolderId), sortMode), [allNotes, activeFolderId, sortMode]);

  return { allNotes, setAllNotes, shownNotes, sortMode, changeSortMode, fetchNotes, loaded };
}
