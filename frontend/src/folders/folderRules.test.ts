import { describe, expect, it } from "vitest";
import { buildTree, depthOf, folderDrop, heightOf, moveTargets, nameTaken, NESTING_ERROR, pickColor, sidebarWidthAt, type FolderLike } from "./folderRules";

const f = (id: string, parent_id: string | null = null, position = 0, name = id): FolderLike => ({ id, name, position, parent_id });

describe("the colour of a new project", () => {
  it.each([
    ["no folders", [], "#F2994A"],
    ["three used", ["#F2994A", "#F2C94C", "#56CCF2"], "#6FCF97"],
    ["seven folders, the eighth by count", ["#F2994A", "#F2C94C", "#6FCF97", "#56CCF2", "#9B51E0", "#27AE60", "#EB5757"], "#F2994A"],
    ["eight folders", Array(8).fill("#F2994A"), "#F2C94C"],
  ])("%s", (_, colors, expected) => {
    expect(pickColor(colors.map((color: string) => ({ color })))).toBe(expected);
  });
});

describe("duplicate names", () => {
  it.each([
    ["work", true],
    ["  WORK ", true],
    ["Works", false],
  ])("%s taken: %s", (name, taken) => {
    expect(nameTaken([{ name: "Work" }, { name: "Home" }], name)).toBe(taken);
  });
});

describe("the tree", () => {
  const folders = [f("a"), f("b", "a"), f("c", "b"), f("d", "gone", 1), f("e", null, 2)];

  it("puts orphans at the top level, siblings by position", () => {
    expect(buildTree(folders).map((n) => n.folder.id)).toEqual(["a", "d", "e"]);
    expect(buildTree(folders)[0]?.children[0]?.children[0]?.folder.id).toBe("c");
  });

  it.each([
    ["a", 1, 3],
    ["b", 2, 2],
    ["c", 3, 1],
    ["d", 1, 1],
  ])("%s: depth %i, height %i", (id, depth, height) => {
    expect(depthOf(folders, id)).toBe(depth);
    expect(heightOf(folders, id)).toBe(height);
  });

  it("stops the walk after 10 steps on a cycle and still shows the folders", () => {
    const cycle = [f("x", "y"), f("y", "x")];
    expect(depthOf(cycle, "x")).toBe(11);
    expect(buildTree(cycle).map((n) => n.folder.id).sort()).toEqual(["x", "y"]);
  });
});

describe("dropping a notebook", () => {
  // top (depth 1) > mid (2) > deep (3); pair > pairChild is two levels; s1, s2 siblings at 1 and 2.
  const folders = [f("top"), f("mid", "top"), f("pair", null, 5), f("pairChild", "pair"), f("s1", "top", 1), f("s2", "top", 2), f("leaf", null, 7), f("deep", "mid")];

  it.each([
    ["before a sibling at 2", "leaf", "s2", "before", { parent_id: "top", position: 1.5 }],
    ["after a sibling at 2", "leaf", "s2", "after", { parent_id: "top", position: 2.5 }],
    ["into a folder with children", "leaf", "top", "into", { parent_id: "top", position: 3 }],
    ["into a folder without children", "leaf", "s1", "into", { parent_id: "s1", position: 0 }],
    ["two levels into depth 2", "pair", "mid", "into", { error: NESTING_ERROR }],
    ["two levels beside a depth-3 folder", "pair", "deep", "before", { error: NESTING_ERROR }],
    ["onto itself", "pair", "pair", "into", null],
    ["into its own child", "pair", "pairChild", "into", null],
  ] as const)("%s", (_, dragged, target, zone, expected) => {
    expect(folderDrop(folders, dragged, target, zone)).toEqual(expected);
  });

  it("offers as move targets only folders with room below", () => {
    expect(moveTargets(folders, "pair").map((t) => t.folder.id)).toEqual(["top", "leaf"]);
  });
});

describe("resizing the sidebar", () => {
  it.each([
    [100, 64],
    [129, 64],
    [130, 160],
    [250, 250],
    [900, 400],
  ])("pointer at %i gives %i", (x, width) => {
    expect(sidebarWidthAt(x)).toBe(width);
  });
});
