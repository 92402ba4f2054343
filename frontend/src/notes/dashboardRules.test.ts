import { describe, expect, it } from "vitest";
import { LOCAL_USER_ID } from "../data";
import { dashboardKey } from "./dashboardKeys";
import { escapeStep, type EscapeState } from "./escapeChain";
import { note } from "./notes.fixtures";
import { clearNoteCache, readCachedList, writeCachedList } from "./noteCache";
import { numberFirstLoad } from "./noteRecords";
import { applyQueuedActions } from "./queuedActions";
import { selectNotes } from "./selectionRules";
import { allNotesMarkdown, matchingCommands, searchTooLong, tagCommand } from "./slashCommands";

describe("first load in custom mode", () => {
  it("numbers a list whose positions are all 0 newest first and reports every changed note", () => {
    const { notes, changed } = numberFirstLoad([note("c"), note("b"), note("a")], "custom");
    expect(notes.map((n) => [n.id, n.position])).toEqual([["c", 0], ["b", 1], ["a", 2]]);
    expect(changed.map((n) => n.id)).toEqual(["b", "a"]);
  });

  it.each([
    { name: "a list ordered by hand before", notes: [note("a"), note("b", { position: 3 })], mode: "custom" as const },
    { name: "another sort mode", notes: [note("a"), note("b")], mode: "date" as const },
  ])("leaves $name alone", ({ notes, mode }) => {
    expect(numberFirstLoad(notes, mode)).toEqual({ notes, changed: [] });
  });
});

describe("queued writes shown over a loaded list", () => {
  const row = (id: string, title: string) => ({ ...note(id, { title }) });
  it("applies deletes, inserts (once) and updates in queue order", () => {
    const loaded = [note("a", { title: "A" }), note("b", { title: "B" })];
    const queue = [
      { id: "q1", type: "DELETE" as const, payload: "a", timestamp: 1, retryCount: 0 as const },
      { id: "q2", type: "INSERT" as const, payload: row("c", "C"), timestamp: 2, retryCount: 0 as const },
      { id: "q3", type: "INSERT" as const, payload: row("b", "dup"), timestamp: 3, retryCount: 0 as const },
      { id: "q4", type: "UPDATE" as const, payload: row("b", "B2"), timestamp: 4, retryCount: 0 as const },
    ];
    expect(applyQueuedActions(loaded, queue).map((n) => [n.id, n.title])).toEqual([["c", "C"], ["b", "B2"]]);
  });

  it("shows a queued tag change, after an update that came before it", () => {
    const loaded = [note("a", { tags: '["Money"]' }), note("b", { tags: '["Money","Home"]' }), note("c")];
    const queue = [
      { id: "q1", type: "UPDATE" as const, payload: row("a", "A2"), timestamp: 1, retryCount: 0 as const },
      { id: "q2", type: "TAGS" as const, payload: [{ id: "a", tags: '["Finance"]' }, { id: "b", tags: '["Finance","Home"]' }], timestamp: 2, retryCount: 0 as const },
    ];
    expect(applyQueuedActions(loaded, queue).map((n) => [n.id, n.title, n.tags])).toEqual([
      ["a", "A2", '["Finance"]'],
      ["b", "", '["Finance","Home"]'],
      ["c", "", "[]"],
    ]);
  });
});

describe("search field", () => {
  it.each([
    ["a".repeat(100), false],
    [`  ${"a".repeat(100)}  `, false],
    ["a".repeat(101), true],
  ])("refuses more than 100 characters after trimming (%#)", (text, refused) => {
    expect(searchTooLong(text)).toBe(refused);
  });

  it.each([
    ["/", ["/download all notes", "/tag"]],
    ["/TA", ["/tag"]],
    ["/tag work", []],
    ["/DOWN", ["/download all notes"]],
    ["/all", ["/download all notes"]],
    ["/?", []],
    ["/xyz", []],
    ["download", []],
  ])("offers the commands for %j", (text, commands) => {
    expect(matchingCommands(text)).toEqual(commands);
  });

  it.each([
    ["/tag work", "work"],
    ["  /TAG   two words  ", "two words"],
    ["/tag", ""],
    ["/tag ", ""],
    ["/tags work", null],
    ["tag work", null],
  ])("reads the tag of %j as %j", (text, tag) => {
    expect(tagCommand(text)).toBe(tag);
  });

  it("writes every shown note to one Markdown text, pinned first", () => {
    const shown = [note("a", { title: "Plan", content: "<b>x</b>", pinned: true }), note("b", { title: "Log", content: "y" })];
    const contents = new Map(shown.map((n) => [n.id, n.content]));
    expect(allNotesMarkdown(shown, contents)).toBe(
      ["# All Notes", "", "## Pinned Notes", "", "### Plan", "<b>x</b>", "", "## Notes", "", "### Log", "y", ""].join("\n"),
    );
    expect(allNotesMarkdown([note("b", { title: "Log", content: "y" })], contents)).not.toContain("Pinned");
  });
});

describe("Escape on the dashboard", () => {
  const none: EscapeState = {
    projectChooserOpen: false,
    bulkConfirmOpen: false,
    slashListOpen: false,
    searchActive: false,
    noteOpen: false,
    rightPaneOpen: false,
    tasksOpen: false,
  };
  it.each<[Partial<EscapeState>, ReturnType<typeof escapeStep>]>([
    [{}, null],
    [{ tasksOpen: true, noteOpen: true }, "close-main-editor"],
    [{ noteOpen: true, rightPaneOpen: true }, "close-right-pane"],
    [{ searchActive: true, noteOpen: true }, "clear-search"],
    [{ slashListOpen: true, searchActive: true }, "close-slash-list"],
    [{ bulkConfirmOpen: true, slashListOpen: true }, "close-bulk-confirm"],
    [{ projectChooserOpen: true, bulkConfirmOpen: true }, "close-project-chooser"],
    [{ tasksOpen: true }, "close-tasks"],
  ])("%j closes %s", (state, step) => {
    expect(escapeStep({ ...none, ...state })).toBe(step);
  });
});

describe("dashboard shortcuts", () => {
  const key = (k: string, mods: Partial<Record<"ctrlKey" | "metaKey" | "shiftKey" | "altKey", boolean>> = {}) => ({
    key: k,
    ctrlKey: false,
    metaKey: false,
    shiftKey: false,
    altKey: false,
    ...mods,
  });
  it.each([
    { k: key("k", { ctrlKey: true }), text: true, want: { action: "focus-search", stop: true } },
    { k: key("f", { ctrlKey: true }), text: false, want: { action: "focus-search", stop: true } },
    { k: key("f", { metaKey: true }), text: false, want: null },
    { k: key("Escape"), text: true, want: { action: "escape", stop: false } },
    { k: key("z", { ctrlKey: true }), text: false, want: { action: "undo", stop: true } },
    { k: key("z", { ctrlKey: true }), text: true, want: null },
    { k: key("Z", { ctrlKey: true, shiftKey: true }), text: false, want: { action: "redo", stop: true } },
    { k: key("Y", { metaKey: true }), text: false, want: { action: "redo", stop: true } },
    { k: key("n", { ctrlKey: true }), text: false, want: { action: "new-note", stop: true } },
    { k: key("n", { ctrlKey: true }), text: true, want: null },
    { k: key("d", { metaKey: true }), text: false, want: { action: "delete-note", stop: false } },
    { k: key("F", { ctrlKey: true, shiftKey: true }), text: false, want: { action: "project-chooser", stop: false } },
    { k: key("\\", { ctrlKey: true }), text: true, want: { action: "toggle-list", stop: false } },
    { k: key("L", { ctrlKey: true, shiftKey: true }), text: true, want: { action: "toggle-view", stop: false } },
    { k: key("/", { ctrlKey: true }), text: true, want: { action: "slash-search", stop: false } },
    { k: key("n", { ctrlKey: true, altKey: true }), text: false, want: null },
    { k: key("?", { ctrlKey: true, shiftKey: true }), text: true, want: { action: "shortcuts-dialog", stop: false } },
    { k: key("/", { metaKey: true, shiftKey: true }), text: false, want: { action: "shortcuts-dialog", stop: false } },
  ])("$k.key ctrl=$k.ctrlKey meta=$k.metaKey shift=$k.shiftKey in text=$text", ({ k, text, want }) => {
    expect(dashboardKey(k, text)).toEqual(want);
  });
});

describe("selection by click", () => {
  const shown = ["a", "b", "c", "d", "e"];
  it.each([
    { name: "Shift-click on the first with the third as anchor adds three and keeps the rest", from: { selected: ["e", "c"], anchor: "c" }, click: "a", range: true, want: ["a", "b", "c", "e"] },
    { name: "a range runs downwards too", from: { selected: [], anchor: "b" }, click: "d", range: true, want: ["b", "c", "d"] },
    { name: "Shift-click without an anchor adds just the clicked note", from: { selected: [], anchor: null }, click: "b", range: true, want: ["b"] },
    { name: "an anchor no longer shown adds just the clicked note", from: { selected: ["x"], anchor: "x" }, click: "b", range: true, want: ["b", "x"] },
    { name: "a plain click toggles off", from: { selected: ["a", "b"], anchor: "a" }, click: "b", range: false, want: ["a"] },
    { name: "a plain click toggles on", from: { selected: ["a"], anchor: "a" }, click: "c", range: false, want: ["a", "c"] },
  ])("$name", ({ from, click, range, want }) => {
    const next = selectNotes({ selected: new Set(from.selected), anchor: from.anchor }, click, range, shown);
    expect([...next.selected].sort()).toEqual(want);
    expect(next.anchor).toBe(click);
  });
});

describe("note cache", () => {
  it("keeps a list under its key, falls back to nothing when storage holds garbage, and skips lists too large to store", () => {
    localStorage.clear();
    writeCachedList("all_user_notes", [note("a", { title: "A" })], "custom");
    expect(readCachedList("all_user_notes")?.map((n) => n.id)).toEqual(["a"]);
    expect(Object.keys(JSON.parse(localStorage.getItem("cached_notes") ?? "{}"))).toEqual([
      `${LOCAL_USER_ID}_all_user_notes`,
    ]);

    writeCachedList("all_user_notes", [note("big", { title: "x".repeat(2_000_001) })], "custom");
    expect(readCachedList("all_user_notes")).toBeNull();

    localStorage.setItem("cached_notes", "{not json");
    expect(readCachedList("all_user_notes")).toBeNull();
    clearNoteCache();
    expect(localStorage.getItem("cached_notes")).toBeNull();
  });

  it("reads a list cached as whole notes as light rows with their previews", () => {
    const whole = { ...note("w"), content: "<p>Kept &amp; shown</p>", preview: undefined };
    localStorage.setItem("cached_notes", JSON.stringify({ [`${LOCAL_USER_ID}_all_user_notes`]: { notes: [whole] } }));
    expect(readCachedList("all_user_notes")).toEqual([expect.objectContaining({ id: "w", preview: "Kept &amp; shown" })]);
    expect(readCachedList("all_user_notes")?.[0]).not.toHaveProperty("content");
  });
});
