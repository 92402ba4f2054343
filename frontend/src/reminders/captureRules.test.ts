import { describe, expect, it } from "vitest";
import { captureKey, captureText } from "./captureRules";

describe("captureText", () => {
  it.each([
    ["  \n  Buy milk\nand bread  \n", "Buy milk\nand bread"],
    ["\t note \r\n", "note"],
    ["one\n\ntwo", "one\n\ntwo"],
    ["   \n \t\r\n", null],
    ["", null],
  ])("%j stores %j", (text, stored) => {
    expect(captureText(text)).toBe(stored);
  });
});

describe("captureKey", () => {
  it.each([
    [{ key: "Enter", shiftKey: false }, "save"],
    [{ key: "Enter", shiftKey: true }, null],
    [{ key: "Escape", shiftKey: false }, "cancel"],
    [{ key: "a", shiftKey: false }, null],
  ])("%j → %s", (event, action) => {
    expect(captureKey(event)).toBe(action);
  });
});
