// The notes the boards read: one linked note, or all notes not in the trash.
import { dataClient, localUser, type NoteRow } from "../data";
import type { NoteDraft } from "../editor";
import { sortNotes } from "../notes/listRules";
import { isSortMode } from "../notes/noteRecords";
import { loadSortMode } from "../notes/noteWrites";
import { dispatchUiEvent } from "../shell";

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

/** A save from the note editor opened over a task; the dashboard reloads its lists. */
export async function saveLinkedNote(draft: NoteDraft): Promise<NoteRow | null> {
  const { data, error } = await dataClient
    .from("notes")
    // Every column the editor edits, protection included.
    .update({ title: draft.title, content: draft.content, pinned: draft.pinned, is_protected: draft.is_protected, password: draft.password || null })
    .eq("id", draft.id)
    .maybeSingle();
  if (error) return null;
  dispatchUiEvent("corvella:notes-refresh");
  // The same note may be open on the dashboard too.
  dispatchUiEvent("corvella:notes-changed-elsewhere", { ids: [draft.id] });
  return data ?? null;
}
