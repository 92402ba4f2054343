import { describe, expect, it } from "vitest";
import { countBadge, digitsOnly, doneColumn, nextColumnPosition, parseWipLimit, reorderColumns, todoColumn } from "./columnRules";

const cols = (...names: string[]) => names.map((name, position) => ({ id: `c${position}`, name, position }));

describe("column roles follow the name alone", () => {
  it.each([
    { names: ["To Do", "In Progress", "Done"], done: "c2", todo: "c0" },
    { names: ["to do", "DONE", "Done"], done: "c1", todo: "c0" },
    { names: ["To Do", "In Progress", "Finished"], done: undefined, todo: "c0" },
    { names: ["Backlog", "Doing"], done: undefined, todo: undefined },
  ])("$names", ({ names, done, todo }) => {
    expect(doneColumn(cols(...names))?.id).toBe(done);
    expect(todoColumn(cols(...names))?.id).toBe(todo);
  });

  it("takes the first by position, not by list order", () => {
    const list = [{ id: "late", name: "Done", position: 5 }, { id: "early", name: "done", position: 1 }];
    expect(doneColumn(list)?.id).toBe("early");
  });
});

describe("WIP limit", () => {
  it.each([
    ["0", null],
    ["", null],
    ["007", 7],
    ["12", 12],
  ])("%j reads as %j", (text, limit) => expect(parseWipLimit(text)).toBe(limit));

  it("the field keeps digits only", () => expect(digitsOnly("1a-2 3")).toBe("123"));

  it.each([
    { shown: 3, limit: 3, text: "3/3", over: false },
    { shown: 4, limit: 3, text: "4/3", over: true },
    { shown: 9, limit: null, text: "9", over: false },
  ])("badge $text", ({ shown, limit, text, over }) => expect(countBadge(shown, limit)).toMatchObject({ text, over }));
});

describe("column positions", () => {
  it.each([
    [[0, 3, 7], 8],
    [[], 0],
  ])("after %j comes %i", (positions, next) => expect(nextColumnPosition(positions.map((position, i) => ({ id: `${i}`, name: "x", position })))).toBe(next));

  it("dragging the third of five to the front numbers all five 0 to 4 in the new order", () => {
    const moved = reorderColumns(cols("a", "b", "c", "d", "e"), 2, 0);
    expect(moved.map((c) => [c.name, c.position])).toEqual([["c", 0], ["a", 1], ["b", 2], ["d", 3], ["e", 4]]);
  });
});
