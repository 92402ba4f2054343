import { describe, expect, it } from "vitest";
import { clockLine, customSnoozeMinutes } from "./alertRules";

const at = (h: number, m: number, s: number) => new Date(2026, 2, 5, h, m, s);

describe("customSnoozeMinutes", () => {
  it.each([
    ["", "09:00", at(9, 0, 30), 1440],
    ["", "09:01", at(9, 0, 50), 1],
    ["", "10:00", at(9, 0, 0), 60],
    ["", "10:00", at(9, 0, 20), 60],
    ["", "08:00", at(9, 0, 0), 1380],
    ["25", "", at(9, 0, 0), 25],
    ["12abc", "", at(9, 0, 0), 12],
    ["0", "", at(9, 0, 0), null],
    ["-5", "", at(9, 0, 0), null],
    ["abc", "", at(9, 0, 0), null],
    ["", "", at(9, 0, 0), null],
    ["", "9:00", at(9, 0, 0), null],
  ])("minutes %j, time %j at %s give %s", (minutes, time, now, expected) => {
    expect(customSnoozeMinutes(minutes, time, now)).toBe(expected);
  });
});

describe("clockLine", () => {
  it.each([
    [0, "09:05:07"],
    [1, "09:05:07 · +1 more"],
    [2, "09:05:07 · +2 more"],
  ])("with %i waiting reads %j", (waiting, line) => {
    expect(clockLine(at(9, 5, 7), waiting)).toBe(line);
  });
});
