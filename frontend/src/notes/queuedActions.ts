// Writes still waiting in the change queue are shown as if they had landed,
// so a note saved while the store refused it does not vanish from the list
// and opens with what was typed.
import type { QueuedAction, NoteWriteRow } from "./changeQueue";
import { listedOf, toNoteRecord, type ListedNote } from "./noteRecords";

const listedWrite = (row: NoteWriteRow): ListedNote => listedOf(toNoteRecord(row));

export function applyQueuedActions(notes: readonly ListedNote[], queue: readonly QueuedAction[]): ListedNote[] {
  let list = [...notes];
  for (const action of queue) {
    switch (action.type) {
      case "DELETE":
        list = list.filter((n) => n.id !== action.payload);
        break;
      case "INSERT":
        if (!list.some((n) => n.id === action.payload.id)) list = [listedWrite(action.payload), ...list];
        break;
      case "UPDATE": {
        const { content: _content, ...fields } = action.payload;
        const preview = listedWrite(action.payload).preview;
        list = list.map((n) => (n.id === action.payload.id ? { ...n, ...fields, preview } : n));
        break;
      }
      case "REORDER":
        // Positions are not part of what a failed load can show; the next successful load has them.
        break;
      case "TAGS": {
        const tags = new Map(action.payload.map((change) => [change.id, change.tags]));
        list = list.map((n) => {
          const changed = tags.get(n.id);
          return changed === undefined ? n : { ...n, tags: changed };
        });
        break;
      }
    }
  }
  return list;
}

/** The content of a note's latest queued insert or update, if any. */
export function queuedContent(id: string, queue: readonly QueuedAction[]): string | undefined {
  let content: string | undefined;
  for (const action of queue) {
    if ((action.type === "INSERT" || action.type === "UPDATE") && action.payload.id === id) content = action.payload.content;
  }
  return content;
}
