// What the reminders panel decides: the new reminder's preset, the checks, and the grouped list.
import type { ReminderRow } from "../data";
import { DATE_PATTERN, TIME_PATTERN, localMoment, parseLocalDate, parseTime, toTimeText } from "./dates";

export const MAX_TEXT = 500;

export const REPEAT_CHOICES = [
  { label: "Never", value: "none" },
  { label: "Daily", value: "daily" },
  { label: "Weekly", value: "weekly" },
  { label: "Monthly", value: "monthly" },
] as const satisfies ReadonlyArray<{ label: string; value: ReminderRow["repeat"] }>;

/** The day and time 15 minutes from now; the day carries the local midnight. */
export function presetMoment(now: Date): { day: Date; time: string } {
  const later = new Date(now.getTime() + 15 * 60_000);
  const day = new Date(later.getFullYear(), later.getMonth(), later.getDate());
  return { day, time: toTimeText(later) };
}

export type FieldErrors = Partial<Record<"text" | "date" | "time", string>>;

/** The checks both the new-reminder form and the editor run; empty date or time pass unless required. */
export function validateReminder(
  fields: { text: string; date: string; time: string },
  required: boolean,
): FieldErrors {
  const errors: FieldErrors = {};
  const text = fields.text.trim();
  if (!text) errors.text = "Reminder text cannot be empty";
  else if (text.length > MAX_TEXT) errors.text = "Reminder text cannot exceed 500 characters";
  if (!fields.date) {
    if (required) errors.date = "Date is required";
  } else if (!DATE_PATTERN.test(fields.date)) errors.date = "Invalid date format (YYYY-MM-DD required)";
  if (!fields.time) {
    if (required) errors.time = "Time is required";
  } else if (!TIME_PATTERN.test(fields.time)) errors.time = "Invalid time format (HH:MM required)";
  return errors;
}

export const hasErrors = (errors: FieldErrors) => Object.keys(errors).length > 0;

/** Past once its local date and time lie before now. */
export function isPast(row: Pick<ReminderRow, "date" | "time">, now: Date): boolean {
  const moment = localMoment(row.date, row.time);
  return moment !== null && moment.getTime() < now.getTime();
}

export interface ReminderGroup {
  key: string;
  label: string;
  reminders: ReminderRow[];
}

const monthName = (day: Date) => day.toLocaleString("en-US", { month: "long" });

/** "March 5" in the current year, "March 5, 2027" in any other. */
export function dayLabel(day: Date, now: Date): string {
  const base = `${monthName(day)} ${day.getDate()}`;
  return day.getFullYear() === now.getFullYear() ? base : `${base}, ${day.getFullYear()}`;
}

const minutesOf = (time: string) => {
  const clock = parseTime(time);
  return clock ? clock.hours * 60 + clock.minutes : 0;
};

/** One group per full calendar date, in date order; rows without a readable day or a time are left out. */
export function groupReminders(rows: readonly ReminderRow[], now: Date): ReminderGroup[] {
  const groups = new Map<string, ReminderGroup>();
  for (const row of rows) {
    const day = row.time ? parseLocalDate(row.date ?? "") : null;
    if (!day) continue;
    const key = row.date.slice(0, 10);
    const group = groups.get(key) ?? { key, label: dayLabel(day, now), reminders: [] };
    groups.set(key, group);
    group.reminders.push(row);
  }
  const sorted = [...groups.values()].sort((a, b) => (a.key < b.key ? -1 : a.key > b.key ? 1 : 0));
  for (const group of sorted) group.reminders.sort((a, b) => minutesOf(a.time) - minutesOf(b.time));
  return sorted;
}
