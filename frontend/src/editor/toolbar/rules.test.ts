import { afterEach, describe, expect, it } from "vitest";
import { nextButtonIndex } from "./keys";
import { addEntry, defaultPalettes, paletteKeys, readPalette, removeEntry, writePalette } from "./palettes";
import { placeToolbar } from "./position";
import { gridLabel, moveGridCell } from "./popups/tableGrid";

afterEach(() => localStorage.clear());

describe("placeToolbar", () => {
  const view = { width: 1000, height: 800 };
  const size = { width: 200, height: 40 };
  it.each([
    ["centred above the selection", { left: 400, top: 300, width: 100, height: 20 }, { left: 350, top: 252, below: false }],
    ["below when there is no room above", { left: 400, top: 20, width: 100, height: 20 }, { left: 350, top: 48, below: true }],
    ["kept inside the left edge", { left: 0, top: 300, width: 20, height: 20 }, { left: 8, top: 252, below: false }],
    ["kept inside the right edge", { left: 990, top: 300, width: 10, height: 20 }, { left: 792, top: 252, below: false }],
    ["kept inside the bottom when flipped", { left: 400, top: 0, width: 100, height: 790 }, { left: 350, top: 752, below: true }],
  ])("%s", (_name, anchor, expected) => {
    expect(placeToolbar(anchor, size, view)).toEqual(expected);
  });
});

describe("nextButtonIndex", () => {
  it.each([
    ["ArrowRight", false, 0, 1],
    ["ArrowRight", false, 4, 0],
    ["ArrowLeft", false, 0, 4],
    ["Home", false, 3, 0],
    ["End", false, 1, 4],
    ["Tab", false, 4, 0],
    ["Tab", true, 0, 4],
    ["a", false, 2, null],
  ] as const)("%s (shift %s) from %d goes to %s", (key, shift, index, expected) => {
    expect(nextButtonIndex(key, shift, index, 5)).toBe(expected);
  });
});

describe("palettes", () => {
  it("start with the defaults, and store additions and removals", () => {
    expect(readPalette("highlight").map((e) => e.name)).toEqual(["Yellow", "Mint", "Sky", "Lavender", "Rose"]);
    const added = addEntry(readPalette("text"), "#a1b2c3", " Teal ", 1234);
    writePalette("text", removeEntry(added, defaultPalettes.text[0]?.id ?? 0));
    const stored = readPalette("text");
    expect(stored.at(-1)).toEqual({ id: 1234, color: "#A1B2C3", name: "Teal" });
    expect(stored.map((e) => e.name)).not.toContain("Red");
  });

  it.each([
    ["not JSON", "[oops"],
    ["an entry without a colour", '[{"id":1,"name":"X"}]'],
    ["a colour that is not #RRGGBB", '[{"id":1,"name":"X","color":"red"}]'],
  ])("fall back to the defaults when the stored one is %s", (_name, stored) => {
    localStorage.setItem(paletteKeys.text, stored);
    expect(readPalette("text")).toEqual(defaultPalettes.text);
  });
});

describe("table grid", () => {
  it.each([
    [null, "ArrowRight", { rows: 1, cols: 1 }],
    [{ rows: 1, cols: 1 }, "ArrowRight", { rows: 1, cols: 2 }],
    [{ rows: 10, cols: 3 }, "ArrowDown", { rows: 10, cols: 3 }],
    [{ rows: 2, cols: 1 }, "ArrowLeft", { rows: 2, cols: 1 }],
    [{ rows: 2, cols: 2 }, "Enter", null],
  ])("from %j, %s gives %j", (cell, key, expected) => {
    expect(moveGridCell(cell, key)).toEqual(expected);
  });

  it.each([
    [null, "Insert Table"],
    [{ rows: 3, cols: 4 }, "3 x 4"],
  ])("label for %j is %s", (cell, label) => {
    expect(gridLabel(cell)).toBe(label);
  });
});
