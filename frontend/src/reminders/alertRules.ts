// What the reminder alert decides: the custom snooze and the clock line.
import { toClockText } from "./dates";

/** The live clock, with " · +N more" while N further alerts wait. */
export function clockLine(now: Date, waiting: number): string {
  const clock = toClockText(now);
  return waiting >= 1 ? `${clock} · +${waiting} more` : clock;
}

/**
 * Minutes to snooze by from the custom fields: positive minutes win; otherwise
 * an "HH:MM" time today (tomorrow once it has passed), at least one minute away.
 * Null when neither gives a snooze.
 */
export function customSnoozeMinutes(minutesText: string, timeText: string, now: Date): number | null {
  const minutes = Number.parseInt(minutesText, 10);
  if (minutes > 0) return minutes;
  const match = /^(\d{2}):(\d{2})$/.exec(timeText);
  if (!match) return null;
  const target = new Date(now.getFullYear(), now.getMonth(), now.getDate(), Number(match[1]), Number(match[2]), 0, 0);
  if (target.getTime() <= now.getTime()) target.setDate(target.getDate() + 1);
  return Math.max(1, Math.round((target.getTime() - now.getTime()) / 60_000));
}

export interface AlertEntry {
  id: string;
  text: string;
  time: string;
}

/** The part of a "reminder-alert" payload the alert shows, or null when it is not one. */
export function readAlert(payload: unknown): AlertEntry | null {
  const p = payload as Partial<Record<keyof AlertEntry, unknown>> | null;
  if (typeof p !== "object" || p === null || typeof p.id !== "string" || typeof p.text !== "string") return null;
  return { id: p.id, text: p.text, time: typeof p.time === "string" ? p.time : "" };
}
