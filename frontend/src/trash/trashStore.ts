// The trash's reads and writes. Errors are not reported: the list changes at
// once and the reload on closing shows what the store really holds.
import { dataClient, type NoteRow } from "../data";

export type TrashEntry = Pick<NoteRow, "id" | "title" | "deleted_at">;

export async function loadTrash(): Promise<TrashEntry[]> {
  const { data } = await dataClient.from("notes").select("id,title,deleted_at").eq("is_deleted", true).order("deleted_at", { ascending: false });
  return (data ?? []).map(({ id, title, deleted_at }) => ({ id, title, deleted_at }));
}

/** Back out of the trash; folder, pin and position stay as they were. */
export async function restoreFromTrash(id: string): Promise<void> {
  await dataClient.from("notes").update({ is_deleted: false, deleted_at: null }).eq("id", id);
}

/**
 * Gone for good, versions included, in one transaction: a version left
 * without its note could never be reached again.
 */
export async function deleteForever(id: string): Promise<void> {
  await dataClient.batch([dataClient.from("note_versions").delete().eq("note_id", id), dataClient.from("notes").delete().eq("id", id)]);
}
