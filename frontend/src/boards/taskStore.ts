// The cards' reads and writes.
import { dataClient, localUser, type TaskRow } from "../data";
import type { TaskChanges } from "./card";
import { runWrites } from "./boardWrites";

export const selectTasks = (columnIds: readonly string[]) =>
  dataClient
    .from("tasks")
    .select("*")
    .eq("user_id", localUser.id)
    .eq("is_deleted", false)
    .eq("is_archived", false)
    .in("column_id", columnIds)
    .order("position", { ascending: true });

export type NewTask = Pick<TaskRow, "text" | "completed" | "position" | "column_id"> & Partial<Pick<TaskRow, "linked_note_id">>;

export const insertTask = (task: NewTask) =>
  dataClient.from("tasks").insert({ ...task, user_id: localUser.id, is_deleted: false }).select().single();

export const updateTaskRow = (id: string, changes: TaskChanges) => dataClient.from("tasks").update(changes).eq("id", id);

export const deleteTaskRow = (id: string) => dataClient.from("tasks").delete().eq("id", id);

/** One move's writes as one batch. */
export async function writeTaskChanges(list: readonly { id: string; changes: TaskChanges }[]): Promise<boolean> {
  return !(await runWrites(list.map(({ id, changes }) => updateTaskRow(id, changes)))).error;
}

export const selectArchived = () =>
  dataClient.from("tasks").select("*").eq("is_archived", true).eq("is_deleted", false).order("created_at", { ascending: false });
