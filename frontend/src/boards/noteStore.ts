// The notes the boards read: one linked note, or all notes not in the trash.
import { dataClient, localUser, type NoteRow } from "../data";
import { isSortMode, loadSortMode, sortNotes } from "../notes";

export async function loadNote(id: string): Promise<NoteRow | null> {
  const { data } = await dataClient.from("notes").select("*").eq("id", id).maybeSingle();
  return data ?? null;
}

/** Every note not in the trash, in the notes list's order under the stored sort mode. */
export async function loadNotes(): Promise<NoteRow[]> {
  const [{ data }, { mode }] = await Promise.all([
    dataClient.from("notes").select("*").eq("user_id", localUser.id).eq("is_deleted", false).order("created_at", { ascending: false }),
    loadSortMode(localUser.id),
  ]);
  return sortNotes(data ?? [], isSortMode(mode) ? mode : "custom");
}
