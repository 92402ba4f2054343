import { dataClient, type NoteVersionRow } from "../data";

/** A note's versions, newest first; none when the store cannot be read. */
export async function loadVersions(noteId: string): Promise<NoteVersionRow[]> {
  const { data } = await dataClient.from("note_versions").select("*").eq("note_id", noteId).order("created_at", { ascending: false });
  return data ?? [];
}

export type NoteText = Pick<NoteVersionRow, "title" | "content">;

/** A restore as its undo needs it: the text it replaced and the text it put back. */
export interface Restore {
  noteId: string;
  replaced: NoteText;
  restored: NoteText;
}

/**
 * Puts a version's title and content back. The host keeps the text it
 * replaces as a version whatever the quiet interval, so a restore never
 * loses the current text. Null when the note cannot be read or written.
 */
export async function restoreVersion(noteId: string, version: NoteText): Promise<Restore | null> {
  const { data: current, error: readError } = await dataClient.from("notes").select("title, content").eq("id", noteId).maybeSingle();
  if (readError || !current) return null;
  const restored = { title: version.title, content: version.content };
  const { error } = await dataClient.from("notes").update(restored).eq("id", noteId).keepVersion();
  if (error) return null;
  return { noteId, replaced: { title: current.title ?? "", content: current.content ?? "" }, restored };
}

/** Writes a text back over the note (the restore's undo and redo); the host's usual rule keeps versions. */
export async function writeNoteText(noteId: string, text: NoteText): Promise<boolean> {
  const { error } = await dataClient.from("notes").update({ title: text.title, content: text.content }).eq("id", noteId);
  return !error;
}
