// How a card's due date and checklist read as chips.
import type { Card } from "./card";
import { isOverdue, parseChecklist, shortDate } from "./taskFields";

export type DueTone = "overdue" | "today" | "later";

export const DUE_COLOURS: Record<DueTone, string> = { overdue: "#ef4444", today: "#FF9500", later: "#9ca3af" };

/** Without `today` (a list off the board) the date reads as month and day, in grey. */
export function dueChip(card: Pick<Card, "dueDate" | "isCompleted">, today: string | null): { text: string; colour: string } | null {
  if (!card.dueDate) return null;
  const tone: DueTone = today === null ? "later" : card.dueDate === today ? "today" : isOverdue(card.dueDate, today) ? "overdue" : "later";
  return {
    text: tone === "today" ? "Today" : shortDate(card.dueDate),
    colour: card.isCompleted ? DUE_COLOURS.later : DUE_COLOURS[tone],
  };
}

export function checklistChip(stored: string | null): { text: string; allDone: boolean } | null {
  const items = parseChecklist(stored);
  if (items.length === 0) return null;
  const done = items.filter((i) => i.done).length;
  return { text: `${done}/${items.length}`, allDone: done === items.length };
}
