// The dashboard's note records and the rules it applies to whole lists.
import { LOCAL_USER_ID, type NoteRow } from "../data";
import { plainTitle } from "../services/markup";

export type SortMode = "custom" | "date" | "name";

export const isSortMode = (value: unknown): value is SortMode => value === "custom" || value === "date" || value === "name";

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
  };
}

/**
 * A list whose notes have never been ordered by hand (every position 0) gets
 * positions 0, 1, 2 ... in the order loaded (newest first). Returns the list
 * and the notes whose position changed, which the caller writes.
 */
export function numberFirstLoad(notes: readonly NoteRow[], mode: SortMode): { notes: NoteRow[]; changed: NoteRow[] } {
  if (mode !== "custom" || notes.some((n) => n.position > 0)) return { notes: [...notes], changed: [] };
  const numbered = notes.map((n, index) => (n.position === index ? n : { ...n, position: index }));
  return { notes: numbered, changed: numbered.filter((n, index) => n !== notes[index]) };
}

/** The notes a folder shows: all of them for none, else those filed in it. */
export function inFolder(notes: readonly NoteRow[], folderId: string | null): NoteRow[] {
  return folderId === null ? [...notes] : notes.filter((n) => n.folder_id === folderId);
}

/** A title as plain text, or "Untitled", for descriptions, prompts and toasts. */
export const titleOrUntitled = (title: string): string => plainTitle(title) || "Untitled";
