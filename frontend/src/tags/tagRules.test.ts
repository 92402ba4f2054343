import { describe, expect, it, vi } from "vitest";
import { completions, parseTags, renameIn, tagCounts, tagNameError } from "./tagRules";

describe("tag names", () => {
  it.each([
    { name: "work", on: [], error: null },
    { name: "  padded  ", on: [], error: null },
    { name: "x".repeat(50), on: [], error: null },
    // Fifty characters, each two UTF-16 units: counted as characters.
    { name: "😀".repeat(50), on: [], error: null },
    { name: "", on: [], error: "A tag needs a name" },
    { name: "   ", on: [], error: "A tag needs a name" },
    { name: "x".repeat(51), on: [], error: "A tag name can have at most 50 characters" },
    { name: "a,b", on: [], error: "A tag name cannot contain a comma" },
    { name: "WORK", on: ["Work"], error: 'The note already has the tag "Work"' },
    { name: " work ", on: ["Home", "Work"], error: 'The note already has the tag "Work"' },
  ])("$name on $on: $error", ({ name, on, error }) => {
    expect(tagNameError(name, on)).toBe(error);
  });
});

describe("stored tags", () => {
  it.each([
    { stored: '["a","B"]', tags: ["a", "B"] },
    { stored: "[]", tags: [] },
    { stored: "", tags: [] },
    { stored: null, tags: [] },
    { stored: undefined, tags: [] },
    { stored: "not json", tags: [] },
    { stored: '{"a":1}', tags: [] },
    { stored: '"work"', tags: [] },
    { stored: "[1,2]", tags: [] },
    { stored: '["a",null]', tags: [] },
    { stored: "null", tags: [] },
    // Names that break a rule go; the rest stay, trimmed, the first of a pair in different case kept.
    { stored: JSON.stringify([" a ", "A", "", "  ", "x,y", "n".repeat(51), "b"]), tags: ["a", "b"] },
  ])("$stored reads as $tags", ({ stored, tags }) => {
    expect(parseTags(stored)).toEqual(tags);
  });
});

describe("tags across notes", () => {
  it("counts every tag once per note, in the case first met, sorted by name without case", () => {
    const notes = [{ tags: '["work","Zeta"]' }, { tags: '["Work","alpha"]' }, { tags: "broken" }, { tags: '["zeta"]' }];
    expect(tagCounts(notes)).toEqual([
      { name: "alpha", count: 1 },
      { name: "work", count: 2 },
      { name: "Zeta", count: 2 },
    ]);
  });

  // The list's tags are counted in the dashboard's first render, where the first collator cost milliseconds.
  it.each([
    { notes: [], found: 0 },
    { notes: [{ tags: "[]" }, { tags: null }], found: 0 },
    { notes: [{ tags: '["Work"]' }, { tags: '["work"]' }], found: 1 },
  ])("makes no collator when there is nothing to order: $notes", async ({ notes, found }) => {
    vi.resetModules();
    const made = vi.spyOn(Intl, "Collator");
    try {
      const fresh = await import("./tagRules");
      expect(fresh.tagCounts(notes)).toHaveLength(found);
      expect(made).not.toHaveBeenCalled();
    } finally {
      made.mockRestore();
    }
  });

  it("sorts without case where the collator compares code units, as a web view without the language's rules does", () => {
    const codeUnits = { compare: (a: string, b: string) => (a < b ? -1 : a > b ? 1 : 0) } as Intl.Collator;
    expect(tagCounts([{ tags: '["Work","outdoors","Books"]' }], codeUnits).map((t) => t.name)).toEqual(["Books", "outdoors", "Work"]);
  });

  it.each([
    { tags: ["a", "Work", "b"], from: "work", to: "Job", want: ["a", "Job", "b"] },
    // A note that had both keeps the one it had first.
    { tags: ["Job", "work"], from: "work", to: "job", want: ["Job"] },
    { tags: ["a"], from: "work", to: "Job", want: ["a"] },
  ])("renames $from to $to in $tags", ({ tags, from, to, want }) => {
    expect(renameIn(tags, from, to)).toEqual(want);
  });

  it("completes with names starting with the text first, then containing it, none already on the note", () => {
    const inUse = ["Homework", "work", "Workshop", "home"];
    expect(completions("WOR", inUse, [])).toEqual(["work", "Workshop", "Homework"]);
    expect(completions("wor", inUse, ["WORK"])).toEqual(["Workshop", "Homework"]);
    expect(completions("  ", inUse, [])).toEqual([]);
  });
});
