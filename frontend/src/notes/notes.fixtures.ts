// Small note rows for the dashboard's tests: whole rows that also carry the
// preview a listed row has, so one fixture serves the lists and the editor.
import type { NoteRow } from "../data";
import { notePreview } from "./notePreview";
import { searchWords } from "./listRules";
import { toNoteRecord, type ListedNote } from "./noteRecords";
import { SearchTexts, type NoteSearch } from "./searchTexts";

export const note = (id: string, fields: Partial<NoteRow> = {}): NoteRow & ListedNote => {
  const whole = toNoteRecord({ id, created_at: "2026-12-01T10:00:00.000Z", ...fields });
  return { ...whole, preview: notePreview(whole.content) };
};

/** The committed search `text` over these notes, every content in. */
export function searchOver(notes: readonly NoteRow[], text: string): NoteSearch {
  const texts = new SearchTexts();
  for (const n of notes) texts.putContent(n.id, n.content, "");
  return texts.search(searchWords(text), true);
}
