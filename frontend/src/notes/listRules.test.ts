import { describe, expect, it } from "vitest";
import {
  displayTitle,
  highlightSegments,
  listNotes,
  previewLine,
  rowDate,
  searchWords,
  sortNotes,
  titleMarkup,
  titleText,
} from "./listRules";
import { note, searchOver } from "./notes.fixtures";

const ids = (notes: readonly { id: string }[]) => notes.map((n) => n.id);

describe("the list search", () => {
  const notes = [
    note("plain", { title: "Groceries", content: "milk and bread" }),
    note("styled", { title: "<b>Trip</b> plan", content: '<p><span style="color: red">pack bags</span></p>' }),
    note("entity", { title: "Tom &amp; Jerry", content: "<p>cat&nbsp;mouse</p>" }),
    note("split", { title: "Milk", content: "<p>fresh bread</p>" }),
  ];

  it.each([
    ["", ["plain", "styled", "entity", "split"]],
    ["   ", ["plain", "styled", "entity", "split"]],
    ["MILK", ["plain", "split"]],
    ["milk bread", ["plain", "split"]],
    ["milk  trip", []],
    ["trip plan", ["styled"]],
    ["span", []],
    ["color", []],
    ["style", []],
    ["amp", []],
    ["&", ["entity"]],
    ["cat mouse", ["entity"]],
    ["pack", ["styled"]],
  ])("search %j shows %j", (search, expected) => {
    const shown = searchOver(notes, search);
    expect(ids(notes.filter((n) => shown.shows(n)))).toEqual(expected);
  });

  it("splits the search at any white space, lower-cased", () => {
    expect(searchWords("  Foo\tBAR\nbaz ")).toEqual(["foo", "bar", "baz"]);
  });
});

describe("sortNotes", () => {
  const notes = [
    note("b-old", { title: "beta", position: 1, created_at: "2026-01-01T00:00:00Z" }),
    note("pin", { title: "zulu", position: 5, pinned: true, created_at: "2025-06-01T00:00:00Z" }),
    note("a-new", { title: "<i>Alpha</i>", position: 1, created_at: "2026-03-01T00:00:00.500Z" }),
    note("c", { title: "Ćwiczenia", position: 0, created_at: "2026-02-01T00:00:00Z" }),
    note("d", { title: "delta", position: 2, created_at: "2026-03-01T00:00:00Z" }),
  ];

  it.each([
    ["custom", ["pin", "c", "a-new", "b-old", "d"]],
    ["date", ["pin", "a-new", "d", "c", "b-old"]],
    ["name", ["pin", "a-new", "b-old", "c", "d"]],
  ] as const)("%s puts pinned first, then %j", (mode, expected) => {
    expect(ids(sortNotes(notes, mode, new Intl.Collator("en")))).toEqual(expected);
  });

  it("breaks equal positions by the newer creation, whole seconds and milliseconds alike", () => {
    const tied = [note("s", { created_at: "2026-01-01T00:00:00Z" }), note("ms", { created_at: "2026-01-01T00:00:00.500Z" })];
    expect(ids(sortNotes(tied, "custom"))).toEqual(["ms", "s"]);
  });

  it("filters before sorting in listNotes", () => {
    expect(ids(listNotes(notes, searchOver(notes, "TA"), "name", new Intl.Collator("en")))).toEqual(["b-old", "d"]);
  });
});

describe("row texts", () => {
  it.each([
    ["Plain", "Plain", false],
    ["<p>First</p><p>Second</p>", "First Second", false],
    ["Line<br>break\nand newline", "Line break and newline", false],
    ["<b>Bold</b> &amp; <i>it</i>", "Bold & it", false],
    ["", "Untitled", true],
    ["  <p> </p><br> ", "Untitled", true],
  ])("title %j reads %j", (title, text, untitled) => {
    expect(displayTitle(title)).toEqual({ text, untitled });
    expect(titleText(title)).toBe(untitled ? "" : text);
  });

  // The host cuts the preview and leaves references as stored; the row decodes them.
  it.each([
    ["Head Body &lt;tag&gt;", "Head Body <tag>"],
    ["Tom &amp; Jerry&nbsp;&nbsp;&#x263A;", "Tom & Jerry ☺"],
    ["&eacute;t&eacute;", "été"],
    ["", ""],
  ])("preview %j reads %j", (preview, line) => {
    expect(previewLine(preview)).toBe(line);
  });

  const local = (y: number, m: number, d: number) => new Date(y, m - 1, d, 12).toISOString();
  it.each([
    [{ created_at: local(2026, 3, 4), updated_at: local(2026, 11, 25) }, "11/25/26"],
    [{ created_at: local(2009, 1, 9), updated_at: null }, "01/09/09"],
    [{ created_at: local(2009, 1, 9), updated_at: "" }, "01/09/09"],
    [{ created_at: "not a date", updated_at: null }, "--/--/--"],
    [{ created_at: "", updated_at: "garbage" }, "--/--/--"],
  ])("date of %j is %s", (stamps, text) => {
    expect(rowDate(stamps)).toBe(text);
  });
});

describe("highlightSegments", () => {
  const marks = (text: string, words: string[]) =>
    highlightSegments(text, words)
      .map((s) => (s.match ? `[${s.text}]` : s.text))
      .join("");

  it.each([
    ["Milk and milk", ["milk"], "[Milk] and [milk]"],
    ["Banana", ["an"], "B[anan]a"],
    ["abc", ["ab", "bc"], "[abc]"],
    ["Cost (a+b)", ["(a+b)"], "Cost [(a+b)]"],
    ["nothing here", ["zz"], "nothing here"],
    ["plain", [], "plain"],
  ])("%j with %j reads %j", (text, words, expected) => {
    expect(marks(text, words)).toBe(expected);
  });

  it("gives no segments for empty text", () => {
    expect(highlightSegments("", ["a"])).toEqual([]);
  });
});

describe("titleMarkup", () => {
  it.each([
    ["bold stays bold", "<b>Q&amp;A</b> notes", "<b>Q&amp;A</b> notes"],
    ["paragraphs and breaks become spaces", "<p>one</p><p>two<br>three</p>", "one two three"],
    ["a div line", "<div>first</div><div>second</div>", "first second"],
    ["scripts and handlers go", '<img src="x" onerror="alert(1)"><script>alert(2)</script>Safe', '<img src="x">Safe'],
  ])("%s", (_, title, shown) => {
    expect(titleMarkup(title)).toBe(shown);
  });
});
