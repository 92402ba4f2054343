import { describe, expect, it } from "vitest";
import { blockAt, dropZoneAt, moveBlock } from "./blockMove";
import { cleanupAfterEdit } from "./cleanup";
import { findOccurrence } from "./find";
import { lineAt } from "./lines";
import { imageExtension, planPaste } from "./paste";
import { runTableCommand, tableMarkup, type TableCommand } from "./tables";

const root = (html: string) => {
  const el = document.createElement("div");
  el.innerHTML = html;
  return el;
};

const BORDER = "border: 1px solid color-mix(in srgb, currentColor 50%, transparent);";
const CELL = (text: string) => `<td class="p-2 min-w-[50px]" style="${BORDER}">${text}</td>`;

describe("table markup", () => {
  it("builds an empty table followed by an empty line", () => {
    expect(tableMarkup(1, 2)).toBe(
      `<table class="border-collapse my-4 w-full" style="${BORDER}"><tbody><tr>${CELL("&nbsp;")}${CELL("&nbsp;")}</tr></tbody></table><p><br></p>`,
    );
  });

  const grid = () => root(tableMarkup(2, 2)).querySelector("table")!;
  const shape = (table: HTMLTableElement) => Array.from(table.rows, (row) => row.cells.length);

  it.each([
    ["rowAbove", [2, 2, 2]],
    ["rowBelow", [2, 2, 2]],
    ["deleteRow", [2]],
    ["colLeft", [3, 3]],
    ["colRight", [3, 3]],
    ["deleteCol", [1, 1]],
  ] as [TableCommand, number[]][])("%s", (command, rows) => {
    const table = grid();
    const cell = runTableCommand(table.rows[0]!.cells[0]!, command);
    expect(shape(table)).toEqual(rows);
    expect(cell?.closest("table")).toBe(table);
  });

  it("new cells copy the current cell's border and start empty", () => {
    const table = root(`<table><tbody><tr><td style="border: 2px solid red;">x</td></tr></tbody></table>`).querySelector("table")!;
    const added = runTableCommand(table.rows[0]!.cells[0]!, "colRight");
    expect(added?.style.border).toBe("2px solid red");
    expect(added?.innerHTML).toBe("&nbsp;");
  });

  it.each(["deleteRow", "deleteCol", "deleteTable"] as TableCommand[])("%s on the last one removes the table", (command) => {
    const note = root(tableMarkup(1, 1));
    expect(runTableCommand(note.querySelector("td")!, command)).toBeNull();
    expect(note.querySelector("table")).toBeNull();
  });
});

describe("planPaste", () => {
  it("pasting a spreadsheet table yields a table of plain texts", () => {
    const sheet = "<table><tr><td><b> Name </b></td><td></td></tr><tr><td>a &lt;b&gt;</td><td>2</td></tr></table>";
    const plan = planPaste(sheet, "Name\t\na <b>\t2");
    expect(plan?.kind).toBe("table");
    const pasted = root(plan?.html ?? "");
    expect(Array.from(pasted.querySelectorAll("td"), (td) => td.innerHTML)).toEqual(["Name", "&nbsp;", "a &lt;b&gt;", "2"]);
    expect(pasted.querySelector("b")).toBeNull();
    expect(pasted.querySelector("table")?.className).toBe("border-collapse my-4 w-full");
  });

  it.each([
    ["plain text is escaped with line breaks", "", "a & <b>\r\nc", { kind: "text", html: "a &amp; &lt;b&gt;<br>c" }],
    ["our own copy goes in as it was", '<meta charset="utf-8"><div data-corvella-copy="1"><b>x</b>\ny</div>', "x", { kind: "copy", html: "<b>x</b>\ny" }],
    ["our own copy loses handlers", '<div data-corvella-copy="1"><img src="a.png" onerror="alert(1)"></div>', "", { kind: "copy", html: '<img src="a.png">' }],
    ["nothing usable", "", "", null],
  ])("%s", (_, html, text, plan) => {
    expect(planPaste(html, text)).toEqual(plan);
  });

  it.each([
    ["shot.JPG", "image/jpeg", "jpg"],
    ["", "image/webp", "webp"],
    ["", "", "png"],
  ])("%j of type %j is stored as %s", (name, type, ext) => {
    expect(imageExtension(name, type)).toBe(ext);
  });
});

describe("block moving", () => {
  const box = { left: 0, top: 0, width: 100, height: 40 };
  it.each([
    [10, 30, "left"],
    [95, 5, "right"],
    [50, 10, "before"],
    [50, 30, "after"],
  ])("a drop at (%i, %i) goes %s", (x, y, zone) => {
    expect(dropZoneAt(box, x, y)).toBe(zone);
  });

  const ids = (el: Element) => Array.from(el.children, (child) => child.id || child.tagName.toLowerCase());

  it("before and after reorder blocks", () => {
    const note = root('<p id="a">a</p><p id="b">b</p><p id="c">c</p>');
    moveBlock(note.querySelector("#a")!, note.querySelector("#c")!, "after");
    expect(ids(note)).toEqual(["b", "c", "a"]);
  });

  it("a side drop makes a two-column section holding both", () => {
    const note = root('<p id="a">a</p><h2 id="b">b</h2>');
    moveBlock(note.querySelector("#a")!, note.querySelector("#b")!, "left");
    const section = note.querySelector("section.note-columns")!;
    expect(section.getAttribute("style")).toContain("repeat(2, minmax(0, 1fr))");
    expect(Array.from(section.children, (col) => ids(col))).toEqual([["a"], ["b"]]);
  });

  it("a side drop in a column adds a column and recounts; an emptied column goes", () => {
    const note = root('<p id="x">x</p><p id="a">a</p><h2 id="b">b</h2>');
    moveBlock(note.querySelector("#a")!, note.querySelector("#b")!, "right");
    moveBlock(note.querySelector("#x")!, note.querySelector("#b")!, "right");
    const section = note.querySelector("section")!;
    expect(Array.from(section.children, (col) => ids(col))).toEqual([["b"], ["x"], ["a"]]);
    expect(section.getAttribute("style")).toContain("repeat(3,");
    moveBlock(note.querySelector("#x")!, section, "after");
    expect(section.getAttribute("style")).toContain("repeat(2,");
    expect(ids(note)).toEqual(["section", "x"]);
  });

  it("finds the movable block around a node, not the block inside it", () => {
    const note = root("<ul><li><p>deep</p></li></ul>text");
    expect(blockAt(note.querySelector("p")!.firstChild, note)?.tagName).toBe("UL");
    expect(blockAt(note.lastChild, note)).toBeNull();
  });
});

describe("cleanupAfterEdit", () => {
  it.each([
    ["an empty code block becomes an empty line", "a<pre>\u200b</pre>", "a<div><br></div>", true],
    ["an emptied coloured span is unwrapped", 'a<span style="color: red;"></span><span style="font-size: 20px;"><br></span>', "a<br>", true],
    ["a plain span and a code block with text stay", '<span style="font-weight: bold;"></span><pre>x</pre>', '<span style="font-weight: bold;"></span><pre>x</pre>', false],
  ])("%s", (_, html, after, changed) => {
    const note = root(html);
    expect(cleanupAfterEdit(note) !== null).toBe(changed);
    expect(note.innerHTML).toBe(after);
  });
});

describe("lineAt", () => {
  it.each([
    ["a newline-separated text", "a\n---\nb", () => [0, 4], "---"],
    ["a line ended by br", "x<br>---", (el: Element) => [el.lastChild, 3], "---"],
    ["a div line", "x<div>---</div>", (el: Element) => [el.querySelector("div")!.firstChild, 3], "---"],
    ["an empty line in a quote", "<blockquote>said<br><br></blockquote>", (el: Element) => [el.querySelector("blockquote"), 2], ""],
  ])("reads %s", (_, html, at, text) => {
    const note = root(html);
    const [node, offset] = (at as (el: Element) => [Node | number, number])(note);
    const line = lineAt(note, typeof node === "number" ? note.firstChild! : node, offset);
    expect(line?.text).toBe(text);
    expect(line?.range.toString()).toBe(text);
  });

  it("knows when the caret ends its block", () => {
    const note = root("<blockquote>one\ntwo</blockquote>");
    const quote = note.querySelector("blockquote")!;
    expect(lineAt(note, quote.firstChild!, 7)?.atBlockEnd).toBe(true);
    expect(lineAt(note, quote.firstChild!, 2)?.atBlockEnd).toBe(false);
    expect(lineAt(note, quote.firstChild!, 7)?.block).toBe(quote);
  });
});

describe("findOccurrence", () => {
  it.each([
    ["the first match", 0, "Cat"],
    ["a match across elements", 1, "cat"],
    ["a match past the end", 3, null],
  ])("%s", (_, index, found) => {
    const note = root("Cat and <b>c</b>at and cAt");
    expect(findOccurrence(note, "cat", index)?.toString() ?? null).toBe(found === null ? null : found);
  });
});
