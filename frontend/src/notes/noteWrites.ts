// Every note write of the dashboard goes to the store first. A write that
// fails is queued for a later replay; a write that succeeds also nudges the
// queue, since the store evidently answers again.
import { dataClient, type NoteRow } from "../data";
import { changeQueue, type NoteWriteRow } from "./changeQueue";

/** The columns of a whole note that a write carries. */
export const noteWriteRow = (n: NoteRow): NoteWriteRow => ({
  id: n.id,
  title: n.title,
  content: n.content,
  user_id: n.user_id,
  pinned: n.pinned,
  position: n.position,
  created_at: n.created_at,
  updated_at: n.updated_at,
  folder_id: n.folder_id,
  is_protected: n.is_protected,
  password: n.password,
  tags: n.tags,
});

export type WriteOutcome = "stored" | "queued";

async function settle(error: unknown, queue: () => void): Promise<WriteOutcome> {
  if (error) {
    queue();
    return "queued";
  }
  changeQueue.notifyWriteSucceeded();
  return "stored";
}

/** A new note: upserted, so a replayed or repeated save never duplicates it. */
export async function insertNote(row: NoteWriteRow): Promise<WriteOutcome> {
  const { error } = await dataClient.from("notes").upsert(row);
  return settle(error, () => changeQueue.queueAction("INSERT", row));
}

/**
 * An existing note: an update of every column, so the host keeps a version of
 * the old text. An editor's save names the `updated_at` its text started from:
 * a note changed elsewhere meanwhile keeps that change as a version. Replays
 * and undo steps name none.
 */
export async function updateNote(row: NoteWriteRow, startedFrom?: string | null): Promise<WriteOutcome> {
  const { id, ...values } = row;
  const query = dataClient.from("notes").update(values).eq("id", id);
  const { error } = await (startedFrom === undefined ? query : query.startedFrom(startedFrom));
  return settle(error, () => changeQueue.queueAction("UPDATE", row));
}

/** Moves a note to the trash. */
export async function trashNote(id: string, deletedAt: string): Promise<WriteOutcome> {
  const { error } = await dataClient.from("notes").update({ is_deleted: true, deleted_at: deletedAt }).eq("id", id);
  return settle(error, () => changeQueue.queueAction("DELETE", id));
}

/** Takes a note back out of the trash (undoing a deletion); queued as an update when it fails. */
export async function restoreNote(id: string): Promise<boolean> {
  const { error } = await dataClient.from("notes").update({ is_deleted: false, deleted_at: null }).eq("id", id);
  if (!error) changeQueue.notifyWriteSucceeded();
  return !error;
}

// Ids per statement, well inside SQLite's limit on bound values.
const IDS_PER_STEP = 500;

function inSteps(ids: readonly string[], values: { is_deleted: boolean; deleted_at: string | null }) {
  const steps = [];
  for (let i = 0; i < ids.length; i += IDS_PER_STEP)
    steps.push(dataClient.from("notes").update(values).in("id", ids.slice(i, i + IDS_PER_STEP)));
  return steps;
}

/**
 * Moves many notes to the trash in one transaction: all of them or, when the
 * store refuses, none (not queued, so the caller can say so at once).
 */
export async function trashNotes(ids: readonly string[], deletedAt: string): Promise<boolean> {
  const { error } = await dataClient.batch(inSteps(ids, { is_deleted: true, deleted_at: deletedAt }));
  if (!error) changeQueue.notifyWriteSucceeded();
  return !error;
}

/** Takes many notes back out of the trash in one transaction. */
export async function restoreNotes(ids: readonly string[]): Promise<boolean> {
  const { error } = await dataClient.batch(inSteps(ids, { is_deleted: false, deleted_at: null }));
  if (!error) changeQueue.notifyWriteSucceeded();
  return !error;
}

/** Pinning is not queued: a failure puts the old value back on screen. */
export async function writePinned(id: string, pinned: boolean): Promise<boolean> {
  const { error } = await dataClient.from("notes").update({ pinned }).eq("id", id);
  if (!error) changeQueue.notifyWriteSucceeded();
  return !error;
}

export interface PositionChange {
  id: string;
  position: number;
  pinned?: boolean | undefined;
}

/** Writes changed positions together; when any fails, the whole reorder is queued for a retry. */
export async function writePositions(changes: readonly PositionChange[]): Promise<WriteOutcome> {
  if (changes.length === 0) return "stored";
  const results = await Promise.all(
    changes.map(({ id, position, pinned }) =>
      dataClient
        .from("notes")
        .update(pinned === undefined ? { position } : { position, pinned })
        .eq("id", id),
    ),
  );
  const failed = results.some((r) => r.error);
  return settle(failed, () =>
    changeQueue.queueAction(
      "REORDER",
      changes.map(({ id, position }) => ({ id, position })),
    ),
  );
}

export interface TagsChange {
  id: string;
  /** The note's tags as stored text. */
  tags: string;
}

/** Writes the tags of several notes (a tag renamed or deleted everywhere); when any fails, all are queued for a retry. */
export async function writeTags(changes: readonly TagsChange[]): Promise<WriteOutcome> {
  if (changes.length === 0) return "stored";
  const results = await Promise.all(changes.map(({ id, tags }) => dataClient.from("notes").update({ tags }).eq("id", id)));
  return settle(
    results.some((r) => r.error),
    () => changeQueue.queueAction("TAGS", changes.map(({ id, tags }) => ({ id, tags }))),
  );
}

/** The sort mode lives in the user's settings row. */
export async function loadSortMode(userId: string): Promise<{ mode: string | null; missing: boolean }> {
  const { data, error } = await dataClient.from("user_settings").select("sort_mode").eq("user_id", userId).maybeSingle();
  if (error) return { mode: null, missing: false };
  return { mode: data?.sort_mode ?? null, missing: data === null };
}

export async function saveSortMode(userId: string, mode: string): Promise<void> {
  // The settings row has no time stamp of its own; the host keys the upsert on the user.
  const { error } = await dataClient.from("user_settings").upsert({ user_id: userId, sort_mode: mode }, { onConflict: "user_id" });
  if (error) console.error("Failed to save sort mode:", error.message);
}
