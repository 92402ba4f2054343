import { describe, expect, it } from "vitest";
import { keyCommand, type KeyLike } from "./keys";

const key = (key: string, mods: Partial<KeyLike> = {}): KeyLike => ({ key, code: "", ctrlKey: false, metaKey: false, shiftKey: false, altKey: false, ...mods });

describe("keyCommand", () => {
  it.each([
    [key("Tab"), "tab"],
    [key("Tab", { shiftKey: true }), "shiftTab"],
    // Shift+Tab as WebKitGTK reports it.
    [key("Unidentified", { code: "Tab", shiftKey: true }), "shiftTab"],
    [key("s", { ctrlKey: true }), "save"],
    [key("s", { metaKey: true }), "save"],
    [key("Enter", { ctrlKey: true }), "submit"],
    [key("C", { ctrlKey: true, shiftKey: true }), "checklist"],
    [key("&", { ctrlKey: true, shiftKey: true, code: "Digit7" }), "orderedList"],
    [key("(", { ctrlKey: true, shiftKey: true, code: "Digit8" }), "bulletList"],
    [key("X", { ctrlKey: true, shiftKey: true }), "strike"],
    [key("I", { ctrlKey: true, shiftKey: true }), "insertImage"],
    [key("¹", { ctrlKey: true, altKey: true, code: "Digit1" }), "h1"],
    [key("3", { metaKey: true, altKey: true }), "h3"],
    [key("Enter"), "enter"],
    [key("Enter", { shiftKey: true }), null],
    [key("s"), null],
    [key("c", { ctrlKey: true }), null],
  ])("%o → %s", (event, command) => {
    expect(keyCommand(event)).toBe(command);
  });
});
