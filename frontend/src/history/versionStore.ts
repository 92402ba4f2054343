import { dataClient, type NoteVersionRow } from "../data";

/** A note's versions, newest first; none when the store cannot be read. */
export async function loadVersions(noteId: string): Promise<NoteVersionRow[]> {
  const { data } = await dataClient.from("note_versions").select("*").eq("note_id", noteId).order("created_at", { ascending: false });
  return data ?? [];
}

/**
 * Puts a version's title and content back. It is an ordinary update, so the
 * host keeps the text it replaces as a version of its own.
 */
export async function restoreVersion(noteId: string, version: Pick<NoteVersionRow, "title" | "content">): Promise<boolean> {
  const { error } = await dataClient.from("notes").update({ title: version.title, content: version.content }).eq("id", noteId);
  return !error;
}
