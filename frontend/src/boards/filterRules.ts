// The filter row: every active condition must hold.
import type { Card } from "./card";
import { isOverdue, parseLabels, type Label } from "./taskFields";

export interface CardFilter {
  text: string;
  overdue: boolean;
  label: string | null;
}

export const NO_FILTER: CardFilter = { text: "", overdue: false, label: null };

export const filterActive = (f: CardFilter): boolean => f.text.trim() !== "" || f.overdue || f.label !== null;

export function passesFilter(card: Card, f: CardFilter, today: string): boolean {
  const text = f.text.trim().toLowerCase();
  if (text && !card.text.toLowerCase().includes(text) && !(card.description ?? "").toLowerCase().includes(text)) return false;
  if (f.overdue && (card.isCompleted || !isOverdue(card.dueDate, today))) return false;
  if (f.label !== null && !parseLabels(card.labels).some((l) => l.name === f.label)) return false;
  return true;
}

/** One chip per label name, in the order first met, with the first colour met. */
export function distinctLabels(cards: readonly Card[]): Label[] {
  const seen = new Map<string, Label>();
  for (const card of cards) for (const label of parseLabels(card.labels)) if (!seen.has(label.name)) seen.set(label.name, label);
  return [...seen.values()];
}
