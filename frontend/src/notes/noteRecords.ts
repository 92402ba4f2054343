// The dashboard's note records and the rules it applies to whole lists.
import { LOCAL_USER_ID, type NoteRow, type Selected } from "../data";
import { plainTitle } from "../services/markup";
import { NO_TAGS } from "../tags";
import { notePreview } from "./notePreview";

export type SortMode = "custom" | "date" | "name";

export const isSortMode = (value: unknown): value is SortMode => value === "custom" || value === "date" || value === "name";

/** What the lists read of each note: every column but the content, and the host's one-line preview of it. */
export const LIST_COLUMNS =
  "id, title, preview, user_id, pinned, created_at, updated_at, position, folder_id, is_protected, password, is_deleted, deleted_at, tags";

/** A note as the lists hold it. The editor gets the whole row, read when the note opens. */
export type ListedNote = Selected<"notes", typeof LIST_COLUMNS>;

/** A stored row with the defaults the lists rely on. */
export function toNoteRecord(row: Partial<NoteRow> & { id: string }): NoteRow {
  return {
    id: row.id,
    title: row.title ?? "",
    content: row.content ?? "",
    user_id: row.user_id ?? LOCAL_USER_ID,
    pinned: row.pinned === true,
    created_at: row.created_at ?? "",
    updated_at: row.updated_at ?? null,
    position: typeof row.position === "number" ? row.position : 0,
    folder_id: row.folder_id ?? null,
    is_protected: row.is_protected === true,
    password: row.password ?? null,
    is_deleted: row.is_deleted === 1 ? 1 : 0,
    deleted_at: row.deleted_at ?? null,
    // The text as stored, good or bad: reading it is the tags' parser's work, and a save repairs it.
    tags: typeof row.tags === "string" ? row.tags : NO_TAGS,
  };
}

/** A listed row with the same defaults. */
export function toListedRecord(row: Partial<ListedNote> & { id: string }): ListedNote {
  const { content: _content, ...whole } = toNoteRecord(row);
  return { ...whole, preview: row.preview ?? "" };
}

/** A whole note as the lists hold it: its preview cut here as the host would cut it. */
export function listedOf(note: NoteRow): ListedNote {
  const { content, ...rest } = note;
  return { ...rest, preview: notePreview(content) };
}

/** A listed note made whole with its content. */
export function withContent(note: ListedNote, content: string): NoteRow {
  const { preview: _preview, ...rest } = note;
  return { ...rest, content };
}

/**
 * A list whose notes have never been ordered by hand (every position 0) gets
 * positions 0, 1, 2 ... in the order loaded (newest first). Returns the list
 * and the notes whose position changed, which the caller writes.
 */
export function numberFirstLoad<T extends ListedNote>(notes: readonly T[], mode: SortMode): { notes: T[]; changed: T[] } {
  if (mode !== "custom" || notes.some((n) => n.position > 0)) return { notes: [...notes], changed: [] };
  const numbered = notes.map((n, index) => (n.position === index ? n : { ...n, position: index }));
  return { notes: numbered, changed: numbered.filter((n, index) => n !== notes[index]) };
}

/** The notes a folder shows: all of them for none, else those filed in it. */
export function inFolder<T extends Pick<NoteRow, "folder_id">>(notes: readonly T[], folderId: string | null): T[] {
  return folderId === null ? [...notes] : notes.filter((n) => n.folder_id === folderId);
}

/** A title as plain text, or "Untitled", for descriptions, prompts and toasts. */
export const titleOrUntitled = (title: string): string => plainTitle(title) || "Untitled";
