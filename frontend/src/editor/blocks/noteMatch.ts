import { markupToText } from "../../services/markup";
import type { NoteSummary } from "../types";

export const NOTE_PICKER_LIMIT = 50;

/** Notes whose title (as read, without markup) holds the query in any case; at most fifty. */
export function matchNotes(notes: readonly NoteSummary[], query: string): NoteSummary[] {
  const needle = query.trim().toLowerCase();
  const hits: NoteSummary[] = [];
  for (const note of notes) {
    if (hits.length === NOTE_PICKER_LIMIT) break;
    if (markupToText(note.title).toLowerCase().includes(needle)) hits.push(note);
  }
  return hits;
}
