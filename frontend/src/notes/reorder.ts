// Dropping a note within or between the "Pinned" and "Notes" lists. Indexes
// count in the lists as shown; the new order is what the user saw with the
// note moved, numbered 0, 1, 2 ... in each group touched.
import { listNotes, sortNotes } from "./listRules";
import type { ListedNote, SortMode } from "./noteRecords";
import type { NoteSearch } from "./searchTexts";

export type ListId = "pinned-notes" | "unpinned-notes";

export interface Drop {
  source: { listId: ListId; index: number };
  destination: { listId: ListId; index: number };
}

export interface PositionChange {
  id: string;
  position: number;
  pinned?: boolean | undefined;
}

const isPinnedList = (listId: ListId) => listId === "pinned-notes";

/** The notes whose position or pinned state the drop changes; empty when nothing moves. */
export function reorderChanges(shown: readonly ListedNote[], drop: Drop, search: NoteSearch, mode: SortMode): PositionChange[] {
  const group = (listId: ListId) => shown.filter((n) => n.pinned === isPinnedList(listId));
  const visible = (listId: ListId) => listNotes(group(listId), search, mode);
  const dragged = visible(drop.source.listId)[drop.source.index];
  if (!dragged) return [];

  const same = drop.source.listId === drop.destination.listId;
  const target = sortNotes(group(drop.destination.listId), mode).filter((n) => n.id !== dragged.id);
  // The note now shown at the destination index (search hides some): the dragged one goes before it.
  const shownTarget = visible(drop.destination.listId).filter((n) => n.id !== dragged.id);
  const before = shownTarget[drop.destination.index];
  const at = before ? target.indexOf(before) : lastShownIndex(target, shownTarget) + 1;
  target.splice(at, 0, dragged);

  const pinned = isPinnedList(drop.destination.listId);
  const changes = numbered(target, pinned);
  if (!same) {
    const rest = sortNotes(group(drop.source.listId), mode).filter((n) => n.id !== dragged.id);
    changes.push(...numbered(rest, !pinned));
  }
  return changes;
}

function lastShownIndex(full: readonly ListedNote[], shownList: readonly ListedNote[]): number {
  const last = shownList[shownList.length - 1];
  return last ? full.indexOf(last) : full.length - 1;
}

function numbered(order: readonly ListedNote[], pinned: boolean): PositionChange[] {
  return order.flatMap((n, position) =>
    n.position === position && n.pinned === pinned ? [] : [{ id: n.id, position, ...(n.pinned === pinned ? {} : { pinned }) }],
  );
}

/** A folder's notes in "custom" mode: each group numbered 0, 1, 2 ... in its current order. */
export function renumberChanges(folderNotes: readonly ListedNote[]): PositionChange[] {
  const group = (pinned: boolean) => sortNotes(folderNotes.filter((n) => n.pinned === pinned), "custom");
  return [...numbered(group(true), true), ...numbered(group(false), false)];
}

/** All notes with the changes applied. */
export function applyChanges(notes: readonly ListedNote[], changes: readonly PositionChange[]): ListedNote[] {
  const byId = new Map(changes.map((c) => [c.id, c]));
  return notes.map((n) => {
    const change = byId.get(n.id);
    return change ? { ...n, position: change.position, pinned: change.pinned ?? n.pinned } : n;
  });
}
