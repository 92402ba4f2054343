import { describe, expect, it } from "vitest";
import type { ReminderRow } from "../data";
import { toButtonDate, toDateText } from "./dates";
import { groupReminders, isPast, presetMoment, validateReminder } from "./reminderRules";

const at = (y: number, mo: number, d: number, h = 0, mi = 0, s = 0) => new Date(y, mo - 1, d, h, mi, s);

const row = (id: string, date: string, time: string): ReminderRow => ({
  id,
  text: id,
  date,
  time,
  completed: false,
  user_id: "u",
  repeat: "none",
  notified_at: null,
});

describe("presetMoment", () => {
  it.each([
    { now: at(2026, 3, 5, 9, 0), date: "2026-03-05", time: "09:15" },
    { now: at(2026, 3, 5, 23, 50), date: "2026-03-06", time: "00:05" },
    { now: at(2026, 12, 31, 23, 59, 59), date: "2027-01-01", time: "00:14" },
  ])("at $now presets $date $time", ({ now, date, time }) => {
    const preset = presetMoment(now);
    expect(toDateText(preset.day)).toBe(date);
    expect(preset.time).toBe(time);
  });

  it("shows the chosen day as dd/MM/yyyy and none as dashes", () => {
    expect(toButtonDate(at(2026, 3, 5))).toBe("05/03/2026");
    expect(toButtonDate(undefined)).toBe("--/--/----");
  });
});

describe("groupReminders", () => {
  const now = at(2026, 1, 10);

  it("keeps different years apart, in date order, and sorts each day by time", () => {
    const rows = [row("b", "2027-03-05", "08:00"), row("a2", "2026-03-05", "10:30"), row("a1", "2026-03-05", "9:05")];
    const groups = groupReminders(rows, now);
    expect(groups.map((g) => [g.label, g.reminders.map((r) => r.id)])).toEqual([
      ["March 5", ["a1", "a2"]],
      ["March 5, 2027", ["b"]],
    ]);
  });

  it.each([
    ["no time", row("x", "2026-03-05", "")],
    ["no date", row("x", "", "09:00")],
    ["a date that is no day", row("x", "2026-02-30", "09:00")],
    ["a date that does not read", row("x", "soon", "09:00")],
  ])("leaves out a reminder with %s", (_, bad) => {
    expect(groupReminders([bad, row("ok", "2026-03-05", "09:00")], now).flatMap((g) => g.reminders.map((r) => r.id))).toEqual(["ok"]);
  });

  it("reads a stored timestamp by its first ten characters", () => {
    expect(groupReminders([row("t", "2026-03-05T00:00:00Z", "09:00")], now)[0]?.label).toBe("March 5");
  });
});

describe("isPast", () => {
  const reminder = { date: "2026-03-05", time: "09:00" };
  it.each([
    [at(2026, 3, 5, 8, 59, 59), false],
    [at(2026, 3, 5, 9, 0, 0), false],
    [at(2026, 3, 5, 9, 0, 1), true],
    [at(2026, 3, 4, 23, 0), false],
    [at(2026, 3, 6, 0, 0), true],
  ])("at %s is %s in local time", (now, past) => {
    expect(isPast(reminder, now)).toBe(past);
  });
});

describe("validateReminder", () => {
  const ok = { text: "Call Ann", date: "2026-03-05", time: "09:00" };
  it.each([
    [{ ...ok }, true, {}],
    [{ ...ok, text: "   " }, true, { text: "Reminder text cannot be empty" }],
    [{ ...ok, text: "x".repeat(500) }, true, {}],
    [{ ...ok, text: ` ${"x".repeat(500)} ` }, true, {}],
    [{ ...ok, text: "x".repeat(501) }, true, { text: "Reminder text cannot exceed 500 characters" }],
    [{ ...ok, date: "", time: "" }, true, { date: "Date is required", time: "Time is required" }],
    [{ ...ok, date: "", time: "" }, false, {}],
    [{ ...ok, date: "5/3/2026" }, false, { date: "Invalid date format (YYYY-MM-DD required)" }],
    [{ ...ok, time: "9:00" }, false, { time: "Invalid time format (HH:MM required)" }],
  ])("%j (required %s) gives %j", (fields, required, errors) => {
    expect(validateReminder(fields, required)).toEqual(errors);
  });
});
