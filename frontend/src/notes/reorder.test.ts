import { describe, expect, it } from "vitest";
import { note, searchOver } from "./notes.fixtures";
import { applyChanges, renumberChanges, reorderChanges, type Drop } from "./reorder";

const drop = (from: Drop["source"]["listId"], fromIndex: number, to: Drop["source"]["listId"], toIndex: number): Drop => ({
  source: { listId: from, index: fromIndex },
  destination: { listId: to, index: toIndex },
});

const notes = [
  note("p0", { pinned: true, position: 0 }),
  note("p1", { pinned: true, position: 1 }),
  note("n0", { position: 0, title: "c" }),
  note("n1", { position: 1, title: "a" }),
  note("n2", { position: 2, title: "b" }),
];

describe("dropping a note in the lists", () => {
  it.each([
    {
      name: "the second note to first place writes exactly those two",
      drop: drop("unpinned-notes", 1, "unpinned-notes", 0),
      want: [{ id: "n1", position: 0 }, { id: "n0", position: 1 }],
    },
    {
      name: "an unpinned note dropped into Pinned at index 0 is pinned and both groups renumbered",
      drop: drop("unpinned-notes", 0, "pinned-notes", 0),
      want: [
        { id: "n0", position: 0, pinned: true },
        { id: "p0", position: 1 },
        { id: "p1", position: 2 },
        { id: "n1", position: 0 },
        { id: "n2", position: 1 },
      ],
    },
    {
      name: "a pinned note dropped at the end of Notes is unpinned",
      drop: drop("pinned-notes", 1, "unpinned-notes", 3),
      want: [{ id: "p1", position: 3, pinned: false }],
    },
    { name: "a drop where it started changes nothing", drop: drop("unpinned-notes", 2, "unpinned-notes", 2), want: [] },
    { name: "an index past the list finds no note", drop: drop("unpinned-notes", 7, "unpinned-notes", 0), want: [] },
  ])("$name", ({ drop: d, want }) => {
    expect(reorderChanges(notes, d, searchOver(notes, ""), "custom")).toEqual(want);
  });

  it("orders by what the user saw when another sort mode is shown", () => {
    // By name the list reads a (n1), b (n2), c (n0); c dropped first gives c, a, b.
    const changes = reorderChanges(notes, drop("unpinned-notes", 2, "unpinned-notes", 0), searchOver(notes, ""), "name");
    const after = applyChanges(notes, changes).filter((n) => !n.pinned).sort((x, y) => x.position - y.position);
    expect(after.map((n) => n.id)).toEqual(["n0", "n1", "n2"]);
  });

  it("keeps notes hidden by a search in their place around the drop", () => {
    const many = [note("a", { position: 0, content: "x" }), note("b", { position: 1 }), note("c", { position: 2, content: "x" })];
    // Search "x" shows a, c; c dropped before a.
    const after = applyChanges(many, reorderChanges(many, drop("unpinned-notes", 1, "unpinned-notes", 0), searchOver(many, "x"), "custom"));
    expect([...after].sort((x, y) => x.position - y.position).map((n) => n.id)).toEqual(["c", "a", "b"]);
  });
});

describe("numbering a folder's notes in custom mode", () => {
  it.each([
    { name: "numbered groups change nothing", notes: [note("a", { position: 0 }), note("b", { position: 1 }), note("p", { pinned: true, position: 0 })], want: [] },
    {
      name: "gaps and half steps close up, each group from 0",
      notes: [note("a", { position: 4 }), note("b", { position: 7.5 }), note("p", { pinned: true, position: 3 }), note("q", { pinned: true, position: 9 })],
      want: [{ id: "p", position: 0 }, { id: "q", position: 1 }, { id: "a", position: 0 }, { id: "b", position: 1 }],
    },
    {
      // Notes moved in from "All" keep their old positions; ties go newer first.
      name: "equal positions keep the newer note first",
      notes: [note("old", { position: 2, created_at: "2026-01-01T00:00:00.000Z" }), note("new", { position: 2, created_at: "2026-06-01T00:00:00.000Z" })],
      want: [{ id: "new", position: 0 }, { id: "old", position: 1 }],
    },
  ])("$name", ({ notes: list, want }) => {
    expect(renumberChanges(list)).toEqual(want);
  });
});
