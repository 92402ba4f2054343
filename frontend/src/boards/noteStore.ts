// The notes the boards read: one linked note, or all notes not in the trash.
import { dataClient, localUser, type NoteRow } from "../data";
import type { NoteDraft } from "../editor";
import { dispatchUiEvent } from "../shell";

export async function loadNote(id: string): Promise<NoteRow | null> {
  const { data } = await dataClient.from("notes").select("*").eq("id", id).maybeSingle();
  return data ?? null;
}

/** Pinned first, then by position, as the notes list shows them. */
export async function loadNotes(): Promise<NoteRow[]> {
  const { data } = await dataClient.from("notes").select("*").eq("user_id", localUser.id).eq("is_deleted", false).order("position", { ascending: true });
  return [...(data ?? [])].sort((a, b) => Number(b.pinned) - Number(a.pinned));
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
  return data ?? null;
}
