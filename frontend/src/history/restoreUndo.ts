// A restore reloads the whole UI, which empties the dashboard's undo history.
// The restore leaves a note of itself in local storage; the dashboard picks it
// up once after the reload and offers the restore's undo and redo.
import toast from "react-hot-toast";
import { dispatchUiEvent } from "../shell";
import { readJson, removeStored, writeJson } from "../services/storage";
import type { ActionInput } from "../services/history";
import { writeNoteText, type NoteText, type Restore } from "./versionStore";

const PENDING_KEY = "pending-restore-undo";

const isText = (value: unknown): value is NoteText =>
  typeof value === "object" && value !== null && typeof (value as NoteText).title === "string" && typeof (value as NoteText).content === "string";

function isRestore(value: unknown): value is Restore {
  if (typeof value !== "object" || value === null) return false;
  const r = value as Restore;
  return typeof r.noteId === "string" && r.noteId !== "" && isText(r.replaced) && isText(r.restored);
}

/** Kept for the page that starts after the reload. */
export function rememberRestore(restore: Restore): void {
  writeJson(PENDING_KEY, restore);
}

/** The restore made just before this page started, once; null when there is none. */
export function takeRememberedRestore(): Restore | null {
  const restore = readJson(PENDING_KEY, isRestore, null);
  removeStored(PENDING_KEY);
  return restore;
}

async function put(noteId: string, text: NoteText, done: string): Promise<void> {
  if (!(await writeNoteText(noteId, text))) {
    toast.error("Could not write the note. Try again.");
    throw new Error("restore undo: the note could not be written");
  }
  // The lists reload; an editor holding the note shows the text.
  dispatchUiEvent("corvella:notes-refresh");
  dispatchUiEvent("corvella:notes-changed-elsewhere", { ids: [noteId] });
  toast.success(done);
}

/** The undo history entry of a restore. */
export function restoreAction({ noteId, replaced, restored }: Restore): ActionInput {
  return {
    type: "RESTORE_VERSION",
    description: `Restored a version of: ${restored.title || "Untitled"}`,
    data: { noteId },
    undo: () => put(noteId, replaced, "Version restore undone"),
    redo: () => put(noteId, restored, "Version restore redone"),
  };
}
