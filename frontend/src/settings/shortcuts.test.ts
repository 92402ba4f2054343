import { describe, expect, it } from "vitest";
import { shortcutGroups } from "./shortcuts";

const keysOf = (platform: string, description: string) =>
  shortcutGroups(platform)
    .flatMap((g) => g.shortcuts)
    .find((s) => s.description === description)?.keys;

describe("shortcut key names", () => {
  it.each([
    ["MacIntel", "Quick Capture (works even outside the app)", ["⌘", "Option", "N"]],
    ["macOS", "Headings 1-3", ["⌘", "Option", "1-3"]],
    ["Linux x86_64", "Quick Capture (works even outside the app)", ["Ctrl", "Alt", "N"]],
    ["Win32", "Search / Open Command Palette", ["Ctrl", "K"]],
    ["", "Toggle Folder View (Tabs / Sidebar)", ["Ctrl", "Shift", "L"]],
    // Keys that are no modifier keep their names everywhere.
    ["MacIntel", "Outdent", ["Shift", "Tab"]],
    ["MacIntel", "Pan the board", ["←", "→"]],
  ])("%s: %s", (platform, description, keys) => {
    expect(keysOf(platform, description)).toEqual(keys);
  });

  it("keeps the groups in their order", () => {
    expect(shortcutGroups("Linux").map((g) => [g.title, g.shortcuts.length])).toEqual([
      ["Global", 1],
      ["Navigation", 7],
      ["Kanban Board", 3],
      ["Editor", 11],
      ["Note Management", 4],
    ]);
  });
});
