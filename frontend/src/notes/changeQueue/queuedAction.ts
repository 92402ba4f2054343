// The stored form of the change queue: note writes that did not reach the store,
// oldest first, under one local storage key.
import type { NoteRow } from "../../data";

export const QUEUE_KEY = "offline_sync_queue";

/**
 * The columns of a note that an insert or an update writes, and that the queue
 * keeps when the write fails. A queued row read back may lack the protection
 * columns, so they are optional.
 */
export type NoteWriteRow = Pick<NoteRow, "id" | "title" | "content" | "user_id" | "pinned" | "position" | "created_at" | "updated_at" | "folder_id"> &
  Partial<Pick<NoteRow, "is_protected" | "password" | "tags">>;

export interface QueuedPosition {
  id: string;
  position: number;
}

/** A note's tags as stored text: a rename or deletion of a tag across notes. */
export interface QueuedTags {
  id: string;
  tags: string;
}

export interface QueuePayloads {
  INSERT: NoteWriteRow;
  UPDATE: NoteWriteRow;
  /** The note's id. */
  DELETE: string;
  REORDER: QueuedPosition[];
  TAGS: QueuedTags[];
}

export type QueuedActionType = keyof QueuePayloads;

export type QueuedAction = {
  [T in QueuedActionType]: {
    id: string;
    type: T;
    timestamp: number;
    payload: QueuePayloads[T];
    /** Always 0: a replay is retried without limit and nothing is ever dropped. */
    retryCount: number;
  };
}[QueuedActionType];

const isRecord = (v: unknown): v is Record<string, unknown> => typeof v === "object" && v !== null && !Array.isArray(v);

const payloadFits: { [T in QueuedActionType]: (p: unknown) => boolean } = {
  INSERT: (p) => isRecord(p) && typeof p.id === "string",
  UPDATE: (p) => isRecord(p) && typeof p.id === "string",
  DELETE: (p) => typeof p === "string",
  REORDER: (p) => Array.isArray(p) && p.every((r) => isRecord(r) && typeof r.id === "string" && typeof r.position === "number"),
  TAGS: (p) => Array.isArray(p) && p.every((r) => isRecord(r) && typeof r.id === "string" && typeof r.tags === "string"),
};

/** An element of the stored queue that a replay can act on. */
export function isQueuedAction(v: unknown): v is QueuedAction {
  if (!isRecord(v) || typeof v.id !== "string" || typeof v.timestamp !== "number") return false;
  const type = v.type;
  return typeof type === "string" && Object.hasOwn(payloadFits, type) && payloadFits[type as QueuedActionType](v.payload);
}
