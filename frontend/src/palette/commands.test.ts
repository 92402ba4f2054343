import { describe, expect, it } from "vitest";
import { filterCommands, otherLocale, paletteCommands } from "./commands";
import { defaultEntryKey, paletteEntries, parseHits } from "./hits";

const labels = (query: string, viewMode: string | null = null, locale: string | null = null) =>
  filterCommands(paletteCommands({ viewMode, locale }), query).map((c) => c.label);

describe("palette commands", () => {
  it("lists all nineteen in order for a blank query", () => {
    expect(labels("   ")).toEqual([
      "New note",
      "Quick capture",
      "Open Tasks",
      "Open Reminders",
      "Open Trash",
      "Switch view: Folder tabs → Notebooks sidebar",
      "History of current note",
      "Print / Save as PDF",
      "Language: English → Русский",
      "App lock password...",
      "Lock now",
      "Export backup (JSON)",
      "Import backup (JSON)",
      "Import notes…",
      "Import Markdown folder",
      "Import board (JSON)",
      "Web Clipper: copy pairing token",
      "Filter by tag…",
      "Rename tag…",
    ]);
  });

  it.each([
    { view: "sidebar", locale: "ru", want: ["Switch view: Notebooks sidebar → Folder tabs", "Language: Русский → English"] },
    { view: "tabs", locale: "en", want: ["Switch view: Folder tabs → Notebooks sidebar", "Language: English → Русский"] },
    // Anything unknown reads as the defaults.
    { view: null, locale: null, want: ["Switch view: Folder tabs → Notebooks sidebar", "Language: English → Русский"] },
    { view: "grid", locale: "de", want: ["Switch view: Folder tabs → Notebooks sidebar", "Language: English → Русский"] },
  ])("labels for view $view and locale $locale", ({ view, locale, want }) => {
    expect(labels("", view, locale).filter((l) => l.startsWith("Switch") || l.startsWith("Language"))).toEqual(want);
  });

  it.each([
    ["open", ["Open Tasks", "Open Reminders", "Open Trash"]],
    ["  IMPORT ", ["Import backup (JSON)", "Import notes…", "Import Markdown folder", "Import board (JSON)"]],
    ["(json)", ["Export backup (JSON)", "Import backup (JSON)", "Import board (JSON)"]],
    ["русский", ["Language: English → Русский"]],
    ["→ notebooks", ["Switch view: Folder tabs → Notebooks sidebar"]],
    ["zzz", []],
  ])("filters %j", (query, want) => {
    expect(labels(query)).toEqual(want);
  });

  it.each([
    ["ru", "en"],
    ["en", "ru"],
    [null, "ru"],
  ])("the language command switches from %s to %s", (from, to) => {
    expect(otherLocale(from)).toBe(to);
  });
});

describe("search answers", () => {
  it.each([
    ["not json", []],
    ['{"id":"a"}', []],
    [undefined, []],
    ["[]", []],
    ['[{"id":"a","title":"T","snippet":"<mark>x</mark>"}]', [{ id: "a", title: "T", snippet: "<mark>x</mark>" }]],
    // Missing fields read as empty; rows without an id are dropped; numeric ids become text.
    ['[{"id":7},{"title":"no id"},null,{"id":"b","title":5}]', [{ id: "7", title: "", snippet: "" }, { id: "b", title: "", snippet: "" }]],
  ])("parses %j", (answer, want) => {
    expect(parseHits(answer)).toEqual(want);
  });

  it("puts notes, then tasks, then commands under one index", () => {
    const hit = (id: string) => ({ id, title: id, snippet: "" });
    const keys = paletteEntries([hit("n1"), hit("n2")], [hit("t1")], [{ id: "new-note", label: "New note" }]).map((e) => e.key);
    expect(keys).toEqual(["note:n1", "note:n2", "task:t1", "command:new-note"]);
  });

  // A note named like a command comes first in the list; Enter still runs the command whose name was typed.
  it.each([
    ["open tasks", "command:open-tasks"],
    ["  Open Tasks ", "command:open-tasks"],
    ["open task", "note:n1"],
    ["", "note:n1"],
  ])("Enter at first runs %j as %s", (query, key) => {
    const note = { id: "n1", title: "Open Tasks", snippet: "" };
    const entries = paletteEntries([note], [], [{ id: "open-tasks", label: "Open Tasks" }, { id: "open-trash", label: "Open Trash" }]);
    expect(defaultEntryKey(entries, query)).toBe(key);
  });

  it("has no entry to run when nothing is listed", () => {
    expect(defaultEntryKey([], "open tasks")).toBe("");
  });
});
