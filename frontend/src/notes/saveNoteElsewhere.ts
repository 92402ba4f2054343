// A note saved outside the dashboard (the note editor over a task card) goes
// through the dashboard's own write: a failed write waits in the change queue
// and the user is told; the lists and an open editor of the note reload it.
import toast from "react-hot-toast";
import type { NoteRow } from "../data";
import { validateNote, type NoteDraft } from "../editor";
import { dispatchUiEvent } from "../shell";
import { whileWriting } from "./noteBodies";
import { noteWriteRow, updateNote } from "./noteWrites";
import { savedRecord } from "./saveRule";

/**
 * `previous` is the note as the editor opened or last saved it; its
 * `updated_at` is the stamp the text started from, so a newer stored text is
 * kept as a version. Resolves to the saved note, or null when nothing was written.
 */
export async function saveNoteElsewhere(previous: NoteRow, draft: NoteDraft): Promise<NoteRow | null> {
  const record = savedRecord(draft, previous.id, previous, previous.folder_id, new Date().toISOString());
  const problem = validateNote(record);
  if (problem !== null) {
    toast.error(problem || "Invalid note data");
    return null;
  }
  try {
    const outcome = await whileWriting(record.id, record.content, () => updateNote(noteWriteRow(record), previous.updated_at));
    if (outcome === "queued") toast.error("Note saved (local only)");
  } catch (thrown) {
    console.error("Error saving note:", thrown);
    toast.error("Error saving note.");
    return null;
  }
  dispatchUiEvent("corvella:notes-refresh");
  // The same note may be open on the dashboard too.
  dispatchUiEvent("corvella:notes-changed-elsewhere", { ids: [record.id] });
  return record;
}
