// What a column means follows from its name alone, so renaming changes its role.
import type { ColumnRow } from "../data";

export type ColumnLike = Pick<ColumnRow, "id" | "name" | "position">;

export const DEFAULT_COLUMN_EMOJI = "📝";

export const DEFAULT_COLUMNS = [
  { position: 0, name: "To Do", emoji: "📝", is_default: true },
  { position: 1, name: "In Progress", emoji: "⚙️", is_default: true },
  { position: 2, name: "Done", emoji: "✅", is_default: true },
] as const;

export const isDoneNamed = (column: Pick<ColumnRow, "name"> | undefined): boolean => column?.name.toLowerCase() === "done";

const byPosition = <C extends ColumnLike>(columns: readonly C[]): C[] => [...columns].sort((a, b) => a.position - b.position);

/** The first done-named column in position order. */
export const doneColumn = <C extends ColumnLike>(columns: readonly C[]): C | undefined => byPosition(columns).find(isDoneNamed);

/** The first column named "to do" in position order. */
export const todoColumn = <C extends ColumnLike>(columns: readonly C[]): C | undefined =>
  byPosition(columns).find((c) => c.name.toLowerCase() === "to do");

export const firstColumn = <C extends ColumnLike>(columns: readonly C[]): C | undefined => byPosition(columns)[0];

/** A whole number above 0, or null for "no limit"; anything else is no limit too. */
export function parseWipLimit(text: string): number | null {
  const value = Number.parseInt(text, 10);
  return Number.isFinite(value) && value > 0 ? value : null;
}

/** The WIP field keeps digits only while typing. */
export const digitsOnly = (text: string): string => text.replace(/\D/g, "");

export interface CountBadge {
  text: string;
  /** More shown cards than the limit allows (equal is fine). */
  over: boolean;
  title: string | undefined;
}

export function countBadge(shown: number, limit: number | null): CountBadge {
  if (limit === null) return { text: String(shown), over: false, title: undefined };
  return { text: `${shown}/${limit}`, over: shown > limit, title: `WIP limit: ${limit}` };
}

/** One after the largest position, or 0 on an empty board. */
export const nextColumnPosition = (columns: readonly ColumnLike[]): number =>
  columns.length === 0 ? 0 : Math.max(...columns.map((c) => c.position)) + 1;

/** Moves one column and numbers all of them 0, 1, 2, ... in the new order. */
export function reorderColumns<C extends ColumnLike>(columns: readonly C[], from: number, to: number): C[] {
  const list = byPosition(columns);
  const [moved] = list.splice(from, 1);
  if (!moved) return list;
  list.splice(to, 0, moved);
  return list.map((column, position) => ({ ...column, position }));
}
