// Where a card goes and whether it is done: completion follows the done-named columns.
import { byPosition, type Card, type TaskChanges } from "./card";
import { doneColumn, firstColumn, isDoneNamed, todoColumn, type ColumnLike } from "./columnRules";

/** The requested changes plus what completion and moves imply; positions stay. */
export function resolveTaskChanges(card: Card, requested: TaskChanges, columns: readonly ColumnLike[]): TaskChanges {
  const changes = { ...requested };
  const present = columns.find((c) => c.id === card.columnId);
  if (changes.column_id !== undefined) {
    if (isDoneNamed(columns.find((c) => c.id === changes.column_id))) changes.completed = true;
    else if (isDoneNamed(present)) changes.completed = false;
  }
  if (requested.completed === true) {
    const done = doneColumn(columns);
    if (done && card.columnId !== done.id) changes.column_id = done.id;
  } else if (requested.completed === false && isDoneNamed(present)) {
    const target = todoColumn(columns) ?? firstColumn(columns);
    if (target) changes.column_id = target.id;
  }
  return changes;
}

export interface Drop {
  cardId: string;
  toColumn: string;
  toIndex: number;
}

export interface DropPlan {
  /** The target column's ids in their new order. */
  ids: string[];
  cards: Card[];
}

/**
 * The target column's cards with the dragged one inserted at the index, numbered
 * 0, 1, 2, ...; every other card keeps its position (the source may keep gaps).
 */
export function planDrop(cards: readonly Card[], drop: Drop): DropPlan | null {
  const dragged = cards.find((c) => c.id === drop.cardId);
  if (!dragged) return null;
  const others = cards.filter((c) => c.id !== drop.cardId);
  const target = others.filter((c) => c.columnId === drop.toColumn).sort(byPosition);
  target.splice(drop.toIndex, 0, { ...dragged, columnId: drop.toColumn });
  const renumbered = new Map(target.map((c, position) => [c.id, { ...c, position }]));
  const rest = others.filter((c) => !renumbered.has(c.id));
  return { ids: target.map((c) => c.id), cards: [...rest, ...renumbered.values()] };
}

/** What one card of a move writes: its index, and column and completion when a target is given. */
export function positionChange(card: Card | undefined, index: number, target: ColumnLike | undefined, columns: readonly ColumnLike[]): TaskChanges {
  const change: TaskChanges = { position: index };
  if (!target) return change;
  change.column_id = target.id;
  if (isDoneNamed(target)) change.completed = true;
  else if (isDoneNamed(columns.find((c) => c.id === card?.columnId))) change.completed = false;
  return change;
}
