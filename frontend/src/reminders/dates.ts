// Local calendar days and clock times as the reminders table stores them.
const pad = (n: number) => String(n).padStart(2, "0");

export const DATE_PATTERN = /^\d{4}-\d{2}-\d{2}$/;
export const TIME_PATTERN = /^\d{2}:\d{2}$/;

/** "YYYY-MM-DD" of the local day. */
export function toDateText(day: Date): string {
  return `${day.getFullYear()}-${pad(day.getMonth() + 1)}-${pad(day.getDate())}`;
}

/** "HH:MM" of the local clock. */
export function toTimeText(moment: Date): string {
  return `${pad(moment.getHours())}:${pad(moment.getMinutes())}`;
}

/** "HH:MM:SS" of the local clock. */
export function toClockText(moment: Date): string {
  return `${toTimeText(moment)}:${pad(moment.getSeconds())}`;
}

/** "dd/MM/yyyy" as the date button shows it. */
export function toButtonDate(day: Date | undefined): string {
  return day ? `${pad(day.getDate())}/${pad(day.getMonth() + 1)}/${day.getFullYear()}` : "--/--/----";
}

/** The local midnight of a stored date (its first ten characters), or null when it is no real day. */
export function parseLocalDate(text: string): Date | null {
  const head = text.slice(0, 10);
  if (!DATE_PATTERN.test(head)) return null;
  const [y, m, d] = head.split("-").map(Number) as [number, number, number];
  const day = new Date(y, m - 1, d);
  if (day.getFullYear() !== y || day.getMonth() !== m - 1 || day.getDate() !== d) return null;
  return day;
}

/** Hours and minutes of an "HH:MM" text, or null. */
export function parseTime(text: string): { hours: number; minutes: number } | null {
  const match = /^(\d{1,2}):(\d{2})/.exec(text);
  if (!match) return null;
  const hours = Number(match[1]);
  const minutes = Number(match[2]);
  return hours < 24 && minutes < 60 ? { hours, minutes } : null;
}

/** The local moment of a stored date and time, or null. */
export function localMoment(date: string, time: string): Date | null {
  const day = parseLocalDate(date);
  const clock = parseTime(time);
  if (!day || !clock) return null;
  day.setHours(clock.hours, clock.minutes, 0, 0);
  return day;
}
