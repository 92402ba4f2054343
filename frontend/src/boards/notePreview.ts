// How a note reads in the task dialog and the link-note panel.
import { markupToText } from "../services/markup";

export const PREVIEW_LENGTH = 200;

export const noteTitle = (title: string): string => markupToText(title).trim() || "Untitled";

/** The first 200 characters of the content, tags removed and &nbsp; read as a blank. */
export const notePreview = (content: string): string =>
  markupToText(content.replace(/&nbsp;/g, " ")).replace(/\u00a0/g, " ").slice(0, PREVIEW_LENGTH);

/** Case-insensitive match in the title or the whole content without tags. */
export function noteMatches(note: { title: string; content: string }, search: string): boolean {
  const needle = search.trim().toLowerCase();
  if (!needle) return true;
  return markupToText(note.title).toLowerCase().includes(needle) || markupToText(note.content).toLowerCase().includes(needle);
}
