import { describe, expect, it } from "vitest";
import { isTextTarget, shellKeyAction } from "./shellKeys";

const key = (k: string, mods: Partial<Record<"ctrlKey" | "metaKey" | "shiftKey" | "altKey", boolean>> = {}) => ({
  key: k,
  ctrlKey: false,
  metaKey: false,
  shiftKey: false,
  altKey: false,
  ...mods,
});

describe("shellKeyAction", () => {
  it.each([
    ["Escape anywhere", key("Escape"), false, "close-reminder-alert"],
    ["Escape in a field", key("Escape"), true, "close-reminder-alert"],
    ["Ctrl+т in the editor", key("т", { ctrlKey: true }), true, "new-note"],
    ["Ctrl+Т outside fields", key("Т", { ctrlKey: true }), false, "new-note"],
    ["Cmd+т", key("т", { metaKey: true }), false, "new-note"],
    ["Ctrl+N in a field", key("n", { ctrlKey: true }), true, "new-note"],
    ["Ctrl+N outside fields is the dashboard's", key("n", { ctrlKey: true }), false, null],
    ["Ctrl+Shift+т", key("Т", { ctrlKey: true, shiftKey: true }), true, null],
    ["Ctrl+Alt+т", key("т", { ctrlKey: true, altKey: true }), true, null],
    ["plain т", key("т"), true, null],
    ["Ctrl+Shift+K", key("K", { ctrlKey: true, shiftKey: true }), false, "toggle-palette"],
    ["Ctrl+л", key("л", { ctrlKey: true }), true, "toggle-palette"],
    ["Cmd+Л", key("Л", { metaKey: true }), false, "toggle-palette"],
    ["plain k", key("k"), false, null],
    ["Ctrl+L outside fields", key("l", { ctrlKey: true }), false, "lock-now"],
    ["Ctrl+L in a field", key("L", { ctrlKey: true }), true, "lock-now"],
    ["Ctrl+д", key("д", { ctrlKey: true }), false, "lock-now"],
    ["Ctrl+Shift+L is the dashboard's view switch", key("L", { ctrlKey: true, shiftKey: true }), false, null],
    ["plain l", key("l"), true, null],
    ["Ctrl+B", key("b", { ctrlKey: true }), false, null],
  ] as const)("%s", (_name, event, inField, action) => {
    expect(shellKeyAction(event, inField)).toBe(action);
  });
});

describe("isTextTarget", () => {
  it.each<[string, () => EventTarget | null, boolean]>([
    ["input", () => document.createElement("input"), true],
    ["textarea", () => document.createElement("textarea"), true],
    [
      "editable div",
      () => {
        const div = document.createElement("div");
        div.setAttribute("contenteditable", "true");
        document.body.append(div);
        return div;
      },
      true,
    ],
    ["button", () => document.createElement("button"), false],
    ["window", () => window, false],
    ["nothing", () => null, false],
  ])("%s", (_name, make, expected) => {
    expect(isTextTarget(make())).toBe(expected);
  });
});
