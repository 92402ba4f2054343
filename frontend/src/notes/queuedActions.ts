// Writes still waiting in the change queue are shown as if they had landed,
// so a note saved while the store refused it does not vanish from the list.
import type { NoteRow } from "../data";
import type { QueuedAction } from "../services/changeQueue";
import { toNoteRecord } from "./noteRecords";

export function applyQueuedActions(notes: readonly NoteRow[], queue: readonly QueuedAction[]): NoteRow[] {
  let list = [...notes];
  for (const action of queue) {
    switch (action.type) {
      case "DELETE":
        list = list.filter((n) => n.id !== action.payload);
        break;
      case "INSERT":
        if (!list.some((n) => n.id === action.payload.id)) list = [toNoteRecord(action.payload), ...list];
        break;
      case "UPDATE":
        list = list.map((n) => (n.id === action.payload.id ? { ...n, ...action.payload } : n));
        break;
      case "REORDER":
        // Positions are not part of what a failed load can show; the next successful load has them.
        break;
    }
  }
  return list;
}
