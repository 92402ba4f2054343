// Small note rows for the dashboard's tests.
import type { NoteRow } from "../data";
import { toNoteRecord } from "./noteRecords";

export const note = (id: string, fields: Partial<NoteRow> = {}): NoteRow =>
  toNoteRecord({ id, created_at: "2026-12-01T10:00:00.000Z", ...fields });
