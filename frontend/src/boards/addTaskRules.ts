// The add-task popup of the note editor: its presets and its save.
import { dataClient, localUser } from "../data";
import { insertTask } from "./taskStore";
import { localDate } from "./taskFields";

const two = (n: number) => String(n).padStart(2, "0");

/** The local date and "HH:MM" 15 minutes from now. */
export function reminderPreset(now: Date = new Date()): { date: string; time: string } {
  const at = new Date(now.getTime() + 15 * 60_000);
  return { date: localDate(at), time: `${two(at.getHours())}:${two(at.getMinutes())}` };
}

export function reminderError(r: { text: string; date: string; time: string }): string | null {
  const text = r.text.trim();
  const ok = text.length >= 1 && text.length <= 500 && /^\d{4}-\d{2}-\d{2}$/.test(r.date) && /^([01]\d|2[0-3]):[0-5]\d$/.test(r.time);
  return ok ? null : "Invalid reminder data";
}

export interface NewNoteTask {
  text: string;
  columnId: string;
  noteId: string | null;
  reminder: { date: string; time: string } | null;
}

/** The toast text on success; throws with a message on failure. */
export async function saveNoteTask(t: NewNoteTask): Promise<string> {
  const text = t.text.trim();
  const counted = await dataClient.from("tasks").select("id").eq("column_id", t.columnId).eq("is_deleted", false);
  if (counted.error) throw new Error(counted.error.message);
  const made = await insertTask({ text, completed: false, position: counted.data?.length ?? 0, column_id: t.columnId, linked_note_id: t.noteId });
  if (made.error) throw new Error(made.error.message);
  if (!t.reminder || !t.reminder.date || !t.reminder.time) return "Task added";
  const reminder = { text, date: t.reminder.date, time: t.reminder.time };
  const problem = reminderError(reminder);
  if (problem) throw new Error(problem);
  const { error } = await dataClient.from("reminders").insert({ ...reminder, completed: false, user_id: localUser.id });
  if (error) throw new Error(error.message);
  return "Task added with reminder";
}
