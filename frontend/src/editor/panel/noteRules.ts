// The note validation rules, shared by the editor panel and the dashboard's save.
import { isUuid } from "../../data";

export const TITLE_LIMIT = 2000;
export const CONTENT_LIMIT = 1_000_000;

export const titleTooLong = "Note title cannot exceed 2000 characters";
export const contentTooLong = "Note content cannot exceed 1000000 characters";

/** The fields a save checks; any of them may be missing from a partial record. */
export interface NoteFieldsToCheck {
  id?: string | null | undefined;
  title?: string | null | undefined;
  content?: string | null | undefined;
  user_id?: string | null | undefined;
  folder_id?: string | null | undefined;
  position?: number | null | undefined;
  created_at?: string | null | undefined;
  updated_at?: string | null | undefined;
}

const isoDateTime = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}(:\d{2}(\.\d+)?)?(Z|[+-]\d{2}:?\d{2})?$/;

function isDateTime(value: string): boolean {
  return isoDateTime.test(value) && !Number.isNaN(Date.parse(value));
}

export function titleError(title: string): string | null {
  return title.trim().length > TITLE_LIMIT ? titleTooLong : null;
}

export function contentError(content: string): string | null {
  return content.length > CONTENT_LIMIT ? contentTooLong : null;
}

/**
 * The first failing rule's message, or null when the record passes. The
 * position rule has no message of its own; the dashboard's generic one stands in.
 */
export function validateNote(note: NoteFieldsToCheck): string | null {
  const title = titleError(note.title ?? "");
  if (title) return title;
  const content = contentError(note.content ?? "");
  if (content) return content;
  if (note.id != null && !isUuid(note.id)) return "Incorrect note ID";
  if (note.user_id != null && !isUuid(note.user_id)) return "Incorrect user ID";
  if (note.folder_id != null && !isUuid(note.folder_id)) return "Incorrect folder ID";
  if (note.position != null && !(Number.isInteger(note.position) && note.position >= 0)) return "Invalid note data";
  for (const date of [note.created_at, note.updated_at]) {
    if (date != null && !isDateTime(date)) return "Incorrect date format";
  }
  return null;
}
