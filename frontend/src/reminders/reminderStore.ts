// The panel's four operations on the reminders table; none rejects, each says whether it worked.
import { dataClient, localUser, type ReminderRow } from "../data";

export type NewReminder = Pick<ReminderRow, "text" | "date" | "time" | "repeat">;

export async function loadReminders(): Promise<ReminderRow[] | null> {
  const { data, error } = await dataClient.from("reminders").select("*").eq("user_id", localUser.id).order("date", { ascending: true });
  return error ? null : (data ?? []);
}

export async function addReminder(reminder: NewReminder): Promise<boolean> {
  const row = { ...reminder, completed: false, user_id: localUser.id };
  const { error } = await dataClient.from("reminders").insert(row).select().single();
  return !error;
}

/** Empty date or time leave the stored ones; clearing `notified_at` lets the scheduler announce it again. */
export async function changeReminder(id: string, edit: { text: string; date: string; time: string }): Promise<boolean> {
  const values = {
    text: edit.text,
    ...(edit.date ? { date: edit.date } : {}),
    ...(edit.time ? { time: edit.time } : {}),
    notified_at: null,
  };
  const { error } = await dataClient.from("reminders").update(values).eq("id", id);
  return !error;
}

export async function deleteReminder(id: string): Promise<boolean> {
  const { error } = await dataClient.from("reminders").delete().eq("id", id);
  return !error;
}
