// Days and times for test data, always counted from the present moment, so
// that no case depends on the day, month or year it runs on.
const two = (n: number) => String(n).padStart(2, "0");
const DAY_MS = 24 * 60 * 60_000;

/** The local calendar day of a moment, "YYYY-MM-DD", as reminders and due dates store it. */
export function localDay(at: Date): string {
  return `${at.getFullYear()}-${two(at.getMonth() + 1)}-${two(at.getDate())}`;
}

/** The local day and minute of a moment, as reminders store them. */
export function stampOf(at: Date): { date: string; time: string } {
  return { date: localDay(at), time: `${two(at.getHours())}:${two(at.getMinutes())}` };
}

/** The local day and minute `minutes` from now (negative: ago). */
export const stampIn = (minutes = 0) => stampOf(new Date(Date.now() + minutes * 60_000));

/** The local calendar day `days` from today (negative: before today), whatever the length of the months between. */
export function dayIn(days: number, from = new Date()): string {
  const at = new Date(from.getFullYear(), from.getMonth(), from.getDate() + days, 12);
  return localDay(at);
}

/** The same month and day a year on; refuses February 29, which has none. */
export function sameDayNextYear(date: string): string {
  if (date.endsWith("-02-29")) throw new Error("February 29 has no day a year on");
  return `${Number(date.slice(0, 4)) + 1}${date.slice(4)}`;
}

/** A UTC timestamp `days` ago in whole seconds, as the store writes them, for rows that only have to be older. */
export const isoDaysAgo = (days: number) => new Date(Date.now() - days * DAY_MS).toISOString().replace(/\.\d{3}Z$/, "Z");
