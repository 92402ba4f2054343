import { describe, expect, it } from "vitest";
import { dropSide, moveBlock, moveByStep, normalizeBlocks } from "./move";
import type { Block } from "./model";

const t = (id: string): Block => ({ id, type: "text", tag: "p", content: id });
const cols = (id: string, ...columns: Block[][]): Block => ({ id, type: "columns", columns });
/** A compact picture of the tree: ids, and column groups as nested arrays. */
const shape = (blocks: readonly Block[]): unknown[] =>
  blocks.map((b) => (b.type === "columns" ? b.columns.map(shape) : b.id));

describe("dropSide", () => {
  const rect = { left: 0, top: 0, width: 100, height: 40 };
  it.each([
    [10, 5, "left"],
    [10, 35, "left"],
    [90, 20, "right"],
    [50, 10, "top"],
    [50, 30, "bottom"],
    [25, 10, "top"],
    [75, 30, "bottom"],
  ] as const)("x=%d y=%d is %s", (x, y, side) => {
    expect(dropSide(rect, x, y)).toBe(side);
  });
});

describe("moveBlock", () => {
  it.each([
    ["top puts it before the target", [t("A"), t("B"), t("C")], "C", "A", "top", ["C", "A", "B"]],
    ["bottom puts it after the target", [t("A"), t("B"), t("C")], "A", "C", "bottom", ["B", "C", "A"]],
    ["left makes a group: dragged, then target", [t("A"), t("B")], "A", "B", "left", [[["A"], ["B"]]]],
    ["right makes a group: target, then dragged", [t("A"), t("B")], "A", "B", "right", [[["B"], ["A"]]]],
    ["onto itself changes nothing", [t("A"), t("B")], "A", "A", "left", ["A", "B"]],
    ["an unknown target changes nothing", [t("A"), t("B")], "A", "Z", "top", ["A", "B"]],
    ["a group onto its own child changes nothing", [cols("G", [t("A")], [t("B")])], "G", "A", "top", [[["A"], ["B"]]]],
    ["into a column of a group", [cols("G", [t("A")], [t("B")]), t("C")], "C", "B", "bottom", [[["A"], ["B", "C"]]]],
    ["beside a block inside a column nests a group", [cols("G", [t("A")], [t("B")]), t("C")], "C", "A", "left", [[[[["C"], ["A"]]], ["B"]]]],
  ] as const)("%s", (_name, blocks, dragged, target, side, expected) => {
    expect(shape(moveBlock(blocks, dragged, target, side, 5))).toEqual(expected);
  });

  it("gives a new group a column-wrapper id", () => {
    const [group] = moveBlock([t("A"), t("B")], "A", "B", "right", 1700000000000);
    expect(group?.id).toMatch(/^col-wrapper-\d+$/);
  });

  it("A dropped on B's right quarter and moved back out leaves B alone at the top level", () => {
    const grouped = moveBlock([t("A"), t("B")], "A", "B", "right", 5);
    expect(shape(grouped)).toEqual([[["B"], ["A"]]]);
    expect(shape(moveBlock(grouped, "A", grouped[0]?.id ?? "", "bottom", 6))).toEqual(["B", "A"]);
    expect(shape(moveBlock(grouped, "A", "B", "top", 6))).toEqual(["A", "B"]);
  });
});

describe("normalizeBlocks", () => {
  it.each([
    ["drops empty columns", [cols("G", [t("A")], [], [t("B")])], [[["A"], ["B"]]]],
    ["unwraps a one-column group in place", [t("X"), cols("G", [t("A"), t("B")], []), t("Y")], ["X", "A", "B", "Y"]],
    ["removes a group with no blocks", [cols("G", [], []), t("Y")], ["Y"]],
    ["cleans nested groups first", [cols("G", [cols("H", [t("A")], [])], [t("B")])], [[["A"], ["B"]]]],
  ] as const)("%s", (_name, blocks, expected) => {
    expect(shape(normalizeBlocks(blocks))).toEqual(expected);
  });
});

describe("moveByStep", () => {
  it.each([
    ["up", [t("A"), t("B"), t("C")], "B", -1, ["B", "A", "C"]],
    ["down", [t("A"), t("B"), t("C")], "B", 1, ["A", "C", "B"]],
    ["not past the top", [t("A"), t("B")], "A", -1, ["A", "B"]],
    ["not past the bottom", [t("A"), t("B")], "B", 1, ["A", "B"]],
    ["inside its column", [cols("G", [t("A"), t("B")], [t("C")])], "B", -1, [[["B", "A"], ["C"]]]],
  ] as const)("%s", (_name, blocks, id, step, expected) => {
    expect(shape(moveByStep(blocks, id, step))).toEqual(expected);
  });
});
