// The text formats of a task's fields and the limits a write must keep.
import { isUuid } from "../data";
import type { TaskChanges } from "./card";

export interface ChecklistItem {
  text: string;
  done: boolean;
}

export interface Label {
  name: string;
  color: string;
}

export const LABEL_PALETTE = ["#f97316", "#22c55e", "#3b82f6", "#a855f7", "#ef4444", "#eab308", "#14b8a6"] as const;

export const LIMITS = { text: 500, description: 5000, checklist: 20000, labels: 4000 } as const;

/** Stored JSON that is broken or not an array counts as an empty list; bad elements are skipped. */
function parseList<T>(stored: string | null, keep: (item: unknown) => item is T): T[] {
  if (!stored) return [];
  try {
    const value: unknown = JSON.parse(stored);
    return Array.isArray(value) ? value.filter(keep) : [];
  } catch {
    return [];
  }
}

const isItem = (v: unknown): v is ChecklistItem =>
  typeof v === "object" && v !== null && typeof (v as ChecklistItem).text === "string" && typeof (v as ChecklistItem).done === "boolean";

const isLabel = (v: unknown): v is Label =>
  typeof v === "object" && v !== null && typeof (v as Label).name === "string" && typeof (v as Label).color === "string";

export const parseChecklist = (stored: string | null): ChecklistItem[] => parseList(stored, isItem);
export const parseLabels = (stored: string | null): Label[] => parseList(stored, isLabel);

/** Keys in the stored order; an empty list is stored as null. */
export const checklistText = (items: readonly ChecklistItem[]): string | null =>
  items.length === 0 ? null : JSON.stringify(items.map(({ text, done }) => ({ text, done })));

export const labelsText = (labels: readonly Label[]): string | null =>
  labels.length === 0 ? null : JSON.stringify(labels.map(({ name, color }) => ({ name, color })));

const DATE = /^\d{4}-\d{2}-\d{2}$/;

/** Why a change may not be written, or null when it may. */
export function taskChangeError(c: TaskChanges): string | null {
  if (c.text !== undefined) {
    const length = c.text.trim().length;
    if (length < 1 || length > LIMITS.text) return "text";
  }
  if (c.description != null && c.description.length > LIMITS.description) return "description";
  if (c.due_date != null && !DATE.test(c.due_date)) return "due_date";
  if (c.checklist != null && c.checklist.length > LIMITS.checklist) return "checklist";
  if (c.labels != null && c.labels.length > LIMITS.labels) return "labels";
  if (c.position !== undefined && !(Number.isInteger(c.position) && c.position >= 0)) return "position";
  if (c.column_id !== undefined && !isUuid(c.column_id)) return "column_id";
  if (c.linked_note_id != null && !isUuid(c.linked_note_id)) return "linked_note_id";
  return null;
}

/** The local calendar date as "YYYY-MM-DD". */
export function localDate(at: Date = new Date()): string {
  const two = (n: number) => String(n).padStart(2, "0");
  return `${at.getFullYear()}-${two(at.getMonth() + 1)}-${two(at.getDate())}`;
}

export const isOverdue = (dueDate: string | null, today: string): boolean => dueDate !== null && dueDate !== "" && dueDate < today;

/** "Mar 5" style: the date taken at local midnight. */
export function shortDate(date: string, locale?: string): string {
  const [y, m, d] = date.split("-").map(Number);
  return new Date(y ?? 1970, (m ?? 1) - 1, d ?? 1).toLocaleDateString(locale, { month: "short", day: "numeric" });
}
