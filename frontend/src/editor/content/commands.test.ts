import { describe, expect, it } from "vitest";
import { checkboxMarkup, firstCheckboxShape, setCheckboxShape, toggleEmojiMark, uncheckAll } from "./checkboxes";
import { stepFontSize } from "./fontSize";
import { highlightColor, settlePlaceholder } from "./inlineStyle";

const root = (html: string) => {
  const el = document.createElement("div");
  el.innerHTML = html;
  return el;
};

describe("stepFontSize", () => {
  it.each([
    [18, "up", 20],
    [18, "down", 16],
    [12, "down", 12],
    [128, "up", 128],
    [13, "up", 14],
    [13, "down", 12],
    [200, "down", 128],
    [8, "up", 12],
  ] as const)("%i px %s gives %i px", (from, direction, to) => {
    expect(stepFontSize(from, direction)).toBe(to);
  });
});

describe("checkbox shapes", () => {
  it("default after square leaves no square class", () => {
    const note = root('<input type="checkbox" class="cb-shape-square x"> a <input type="checkbox" class="cb-shape-square">');
    expect(setCheckboxShape(note, "default")).toBe(true);
    expect(note.querySelector(".cb-shape-square")).toBeNull();
    expect(note.querySelectorAll(".cb-shape-default")).toHaveLength(2);
    expect(note.querySelector("input")?.classList.contains("x")).toBe(true);
  });

  it("reports no change for a note without checkboxes", () => {
    expect(setCheckboxShape(root("<p>text</p>"), "round")).toBe(false);
  });

  it.each([
    ['<input type="checkbox" class="cb-shape-round"><input type="checkbox" class="cb-shape-square">', "round"],
    ['<input type="checkbox" class="cb-shape-square">', "square"],
    ['<input type="checkbox">', "default"],
    ["no boxes", "default"],
  ] as const)("a new checkbox takes the first one's shape: %s", (html, shape) => {
    const made = root(checkboxMarkup("#a855f7", firstCheckboxShape(root(html)))).querySelector("input");
    expect(made?.className).toBe(`cb-shape-${shape}`);
    expect(made?.getAttribute("style")).toBe("color: #a855f7");
  });
});

describe("uncheckAll", () => {
  it.each([
    ['<input type="checkbox" checked="true"><input type="checkbox">', true],
    ['<input type="checkbox"><input type="checkbox">', false],
  ])("%s reports %s", (html, changed) => {
    const note = root(html);
    expect(uncheckAll(note)).toBe(changed);
    expect(note.querySelector("[checked]")).toBeNull();
    expect(uncheckAll(note)).toBe(false);
  });
});

describe("toggleEmojiMark", () => {
  it.each([
    ["⬜ task", 1, "☑️ task", 2],
    ["☑️ task", 3, "⬜ task", 2],
    ["a\n⬜ b", 3, "a\n☑️ b", 4],
    ["⬜ task", 0, "☑️ task", 0],
  ])("flips %j at %i", (text, caret, next, nextCaret) => {
    expect(toggleEmojiMark(text, caret)).toEqual({ text: next, caret: nextCaret });
  });

  it.each([
    ["⬜ a long task", 6],
    ["plain text", 1],
  ])("leaves %j alone at %i", (text, caret) => {
    expect(toggleEmojiMark(text, caret)).toBeNull();
  });
});

describe("settlePlaceholder", () => {
  it.each([
    ["color", '<span style="color: rgb(1, 2, 3);">x</span>', "red", "color: red;"],
    ["fontSize", '<span style="font-size: -webkit-xxx-large;">x</span>y', "20px", "font-size: 20px;"],
    ["fontSize", '<font size="7">x</font>y', "20px", "font-size: 20px;"],
    ["backgroundColor", '<span style="background-color: rgb(3, 2, 1);">x</span>', "transparent", "background-color: transparent;"],
  ] as const)("%s: %s", (kind, html, value, style) => {
    const note = root(html);
    const [span] = settlePlaceholder(note, kind, value);
    expect(span?.tagName).toBe("SPAN");
    expect(span?.getAttribute("style")).toBe(style);
    expect(span?.textContent).toBe("x");
  });

  it("puts a zero-width space after a coloured span that ends its line", () => {
    const note = root('a<span style="color: rgb(1, 2, 3);">x</span>');
    settlePlaceholder(note, "color", "#EF4444");
    expect(note.innerHTML).toBe('a<span style="color: rgb(239, 68, 68);">x</span>\u200b');
  });

  it("draws highlights at alpha 0.4", () => {
    expect(highlightColor("#FDE047")).toBe("rgba(253, 224, 71, 0.4)");
  });
});
