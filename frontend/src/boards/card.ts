// The card as the board holds it, made from a stored row.
import type { TaskRow } from "../data";

export interface Card {
  id: string;
  text: string;
  isCompleted: boolean;
  createdAt: string;
  position: number;
  columnId: string | null;
  linkedNoteId: string | null;
  description: string | null;
  dueDate: string | null;
  /** The stored JSON text, read through `parseChecklist`. */
  checklist: string | null;
  /** The stored JSON text, read through `parseLabels`. */
  labels: string | null;
}

export const cardFromRow = (row: TaskRow): Card => ({
  id: row.id,
  text: row.text,
  isCompleted: Boolean(row.completed),
  createdAt: row.created_at,
  position: row.position,
  columnId: row.column_id,
  linkedNoteId: row.linked_note_id,
  description: row.description,
  dueDate: row.due_date,
  checklist: row.checklist,
  labels: row.labels,
});

export const byPosition = (a: Card, b: Card): number => a.position - b.position;

/** The row fields a change may carry, by their stored names. */
export type TaskChanges = Partial<
  Pick<TaskRow, "text" | "description" | "due_date" | "checklist" | "labels" | "linked_note_id" | "completed" | "is_archived" | "position" | "column_id">
>;

/** Merges written row fields into the card. */
export function applyChanges(card: Card, changes: TaskChanges): Card {
  const next = { ...card };
  if (changes.text !== undefined) next.text = changes.text;
  if (changes.description !== undefined) next.description = changes.description;
  if (changes.due_date !== undefined) next.dueDate = changes.due_date;
  if (changes.checklist !== undefined) next.checklist = changes.checklist;
  if (changes.labels !== undefined) next.labels = changes.labels;
  if (changes.linked_note_id !== undefined) next.linkedNoteId = changes.linked_note_id;
  if (changes.completed !== undefined) next.isCompleted = changes.completed;
  if (changes.position !== undefined) next.position = changes.position;
  if (changes.column_id !== undefined) next.columnId = changes.column_id;
  return next;
}
