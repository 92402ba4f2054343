// "Move the imported notes to the trash": exactly the notes the import made,
// in one write, after the user agrees, with Undo on the toast that says so.
import { toast } from "sonner";
import { restoreNotes, trashNotes } from "../notes";
import { confirmAction, dispatchUiEvent } from "../shell";

const notesCount = (n: number) => `${n.toLocaleString("en-US")} imported ${n === 1 ? "note" : "notes"}`;

function refreshed(): void {
  dispatchUiEvent("corvella:notes-refresh");
}

async function undo(ids: readonly string[]): Promise<void> {
  if (await restoreNotes(ids)) toast.success(`${notesCount(ids.length)} restored`);
  else toast.error("The imported notes could not be taken out of the trash; restore them from the Trash");
  refreshed();
}

/** True once they are in the trash; false when the user said no or the store refused. */
export async function trashImported(ids: readonly string[]): Promise<boolean> {
  if (ids.length === 0) return false;
  const sure = await confirmAction(`The ${notesCount(ids.length)} go to the trash. Nothing else is touched, and they can be restored from the Trash for 30 days.`, {
    title: "Move the imported notes to the trash?",
    confirmLabel: "Move to trash",
    danger: true,
  });
  if (!sure) return false;
  if (!(await trashNotes(ids, new Date().toISOString()))) {
    toast.error("The imported notes could not be moved to the trash; nothing was moved");
    return false;
  }
  refreshed();
  toast.success(`Moved ${notesCount(ids.length)} to the trash`, {
    duration: 8000,
    action: { label: "Undo", onClick: () => void undo(ids) },
  });
  return true;
}
