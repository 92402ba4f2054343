// What the panel edits and what it hands to its host's save.
import { LOCAL_USER_ID, type NoteRow } from "../../data";
import { parseTags, tagsText } from "../../tags";

export interface DraftFields {
  title: string;
  content: string;
  pinned: boolean;
  is_protected: boolean;
  password: string;
  /** As read from the stored text; a value that was no list reads as none. */
  tags: readonly string[];
}

/** The note record handed to the host's save callback. */
export interface NoteDraft {
  id: string;
  title: string;
  content: string;
  pinned: boolean;
  is_protected: boolean;
  password: string;
  user_id: string;
  position: number;
  created_at: string;
  /** The stored text of the tags, always a well-formed list. */
  tags: string;
  /** A stored note's folder; absent for a new note, which the host files. */
  folder_id?: string | null;
}

/** No note, or one the dashboard has not stored yet. */
export function isNewNote(note: NoteRow | null): boolean {
  return !note || note.id.startsWith("temp-");
}

export function fieldsOf(note: NoteRow | null): DraftFields {
  return {
    title: note?.title ?? "",
    content: note?.content ?? "",
    pinned: note?.pinned ?? false,
    is_protected: note?.is_protected ?? false,
    password: note?.password ?? "",
    tags: parseTags(note?.tags),
  };
}

export function sameFields(a: DraftFields, b: DraftFields): boolean {
  return (
    a.title === b.title &&
    a.content === b.content &&
    a.pinned === b.pinned &&
    a.is_protected === b.is_protected &&
    a.password === b.password &&
    a.tags.length === b.tags.length &&
    a.tags.every((tag, i) => tag === b.tags[i])
  );
}

export function buildDraft(note: NoteRow | null, fields: DraftFields, newNoteId: string, now: string): NoteDraft {
  const stored = note && !isNewNote(note) ? note : null;
  return {
    id: stored ? stored.id : newNoteId,
    title: fields.title.trim() || "Untitled",
    content: fields.content,
    pinned: fields.pinned,
    is_protected: fields.is_protected,
    password: fields.password,
    user_id: note?.user_id ?? LOCAL_USER_ID,
    position: note?.position ?? 0,
    created_at: note?.created_at ?? now,
    tags: tagsText(fields.tags),
    ...(stored && { folder_id: stored.folder_id }),
  };
}
