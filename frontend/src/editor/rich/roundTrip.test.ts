// Loading what the editor stored and storing it again changes nothing: no
// blank lines appear, no text goes, however often a note is opened and saved.
import fc from "fast-check";
import { describe, expect, it } from "vitest";
import {
  DIVIDER,
  checkboxMarkup,
  columnsMarkup,
  escapeText,
  imageMarkup,
  noteLinkMarkup,
  splitTopLevelLines,
  tableFromTexts,
  toStoredContent,
} from "../content";
import { placeContent } from "./placeContent";

const BLOCKS = new Set(["DIV", "P", "H1", "H2", "H3", "H4", "H5", "H6", "UL", "OL", "LI", "BLOCKQUOTE", "PRE", "TABLE", "TR", "TD", "TH", "CENTER", "SECTION", "ARTICLE", "HR"]);

/** The lines the area shows with white space kept: a block starts and ends a line, a break at a block's end adds none. */
function shownText(area: HTMLElement): string {
  let out = "";
  let blockEdge = false;
  const write = (text: string) => {
    if (blockEdge && out && !out.endsWith("\n")) out += "\n";
    blockEdge = false;
    out += text;
  };
  const walk = (node: Node) => {
    if (node.nodeType === Node.TEXT_NODE) {
      if ((node as Text).data) write((node as Text).data);
      return;
    }
    const el = node as HTMLElement;
    const block = BLOCKS.has(el.nodeName);
    if (block) blockEdge = true;
    if (el.nodeName === "BR") write("\n");
    else if (el.nodeName === "INPUT") write((el as HTMLInputElement).hasAttribute("checked") ? "☑" : "☐");
    else if (el.nodeName === "IMG") write(`[${el.getAttribute("src")}]`);
    else if (el.nodeName === "HR") write("―");
    el.childNodes.forEach(walk);
    if (block) blockEdge = true;
  };
  area.childNodes.forEach(walk);
  return out.replace(/\n$/, "");
}

function load(stored: string, lineBlocksFrom?: number): HTMLElement {
  const area = document.createElement("div");
  placeContent(area, stored);
  if (lineBlocksFrom) splitTopLevelLines(area, lineBlocksFrom);
  return area;
}

/** Opens the note, saves it, opens it again and saves again; long notes show each line as a block. */
function expectFixedPoint(stored: string) {
  const first = load(stored);
  const long = load(stored, 1);
  expect(toStoredContent(long.innerHTML), "as a long note").toBe(toStoredContent(first.innerHTML));
  expect(shownText(long), "as a long note").toBe(shownText(first));
  const once = toStoredContent(first.innerHTML);
  const again = load(once);
  expect(toStoredContent(again.innerHTML), JSON.stringify(once)).toBe(once);
  expect(shownText(again)).toBe(shownText(first));
}

// Words as a user types them, escaped as the editor's markup holds them.
const word = fc.constantFrom("milk", "Call Anna", "a & b", "x < y", "<q>", "<Ctrl>+<Enter>", "2 * 3", "**not bold**", "  two spaces", "\u00a0", "café", "\u200b");
const words = fc.array(word, { minLength: 1, maxLength: 3 }).map((list) => escapeText(list.join(" ")));

const inline = fc.oneof(
  { weight: 4, arbitrary: words },
  words.map((t) => `<b>${t}</b>`),
  words.map((t) => `<i>${t}</i>`),
  words.map((t) => `<u>${t}</u>`),
  words.map((t) => `<strike>${t}</strike>`),
  words.map((t) => `<span style="color: rgb(239, 68, 68);">${t}</span>\u200b`),
  words.map((t) => `<span style="font-size: 20px;">${t}</span>`),
  words.map((t) => `<a href="https://example.org/a?b=1&amp;c=2">${t}</a>`),
  fc.constant(noteLinkMarkup("n1", "Other note")),
  fc.constant(imageMarkup("/attachments/a.png")),
  words.map((t) => `${checkboxMarkup()}${t}`),
  words.map((t) => `${checkboxMarkup("#22c55e", "round").replace(">", ' checked="true">')}${t}`),
);
const lineText = fc.array(inline, { minLength: 1, maxLength: 3 }).map((parts) => parts.join(""));
const items = fc.array(lineText, { minLength: 1, maxLength: 3 }).map((list) => list.map((t) => `<li>${t}</li>`).join(""));

/** One line or block of the content format, as the web view's editing writes it. */
const piece = fc.oneof(
  { weight: 4, arbitrary: lineText.map((t) => ({ line: t })) },
  { weight: 2, arbitrary: fc.constant({ line: "" }) },
  fc.tuple(fc.constantFrom(1, 2, 3), lineText).map(([n, t]) => ({ block: `<h${n}>${t}</h${n}>` })),
  items.map((t) => ({ block: `<ul>${t}</ul>` })),
  items.map((t) => ({ block: `<ol>${t}</ol>` })),
  lineText.map((t) => ({ block: `<blockquote>${t}</blockquote>` })),
  words.map((t) => ({ block: `<pre>${t}</pre>` })),
  lineText.map((t) => ({ block: `<div style="text-align: center;">${t}</div>` })),
  lineText.map((t) => ({ block: `<div style="text-align: right;">${t}</div>` })),
  fc.constant({ block: DIVIDER }),
  fc.array(fc.array(fc.constantFrom("", "cell", "a & b"), { minLength: 1, maxLength: 3 }), { minLength: 1, maxLength: 2 }).map((rows) => ({
    block: tableFromTexts(rows.map((row) => row.slice(0, rows[0]!.length))),
  })),
  fc.constant({ block: columnsMarkup(2) }),
);

/** Pieces as the editable area holds them: the first line bare, later lines in divs, empty lines as a div holding a break. */
const editorMarkup = fc.array(piece, { minLength: 1, maxLength: 8 }).map((pieces) =>
  pieces
    .map((p, i) => ("block" in p ? p.block : i === 0 ? p.line || "<br>" : `<div>${p.line || "<br>"}</div>`))
    .join(""),
);

/** Text as imports, quick capture and the clipper bring it: Markdown, or plain lines with stray angle brackets. */
const markdownLike = fc
  .array(
    fc.constantFrom(
      "# Title", "## Sub", "### Third", "- item", "* star item", "  continued", "1. first", "2. second", "> quoted", "---", "```", "echo <file>",
      "plain words", "", "More information: <https://example.com/a_b?c=1&d>.", "Mail <someone@example.org>", "Press <q> or <Ctrl> + <Enter>",
      "a <!-- note --> b", "[site](https://example.org)", "**bold** and *italic*", "`<b>not bold</b>`", "`ls *.txt;*.jpg`", "x < y > z", "Tom &amp; Jerry", "<p>para</p>",
      "<h2>rich</h2>", "<ul><li>rich item</li></ul>",
    ),
    { minLength: 1, maxLength: 10 },
  )
  .map((lines) => lines.join("\n"));

describe("content round trip", () => {
  it("reaches a fixed point for the editor's markup of every element (editorMarkup)", () => {
    fc.assert(fc.property(editorMarkup, expectFixedPoint), { numRuns: 400 });
  });

  it("reaches a fixed point for what the editor stores of it (editorMarkup, stored)", () => {
    fc.assert(fc.property(editorMarkup, (markup) => expectFixedPoint(toStoredContent(markup))), { numRuns: 400 });
  });

  it("reaches a fixed point for Markdown-like text (markdownLike)", () => {
    fc.assert(fc.property(markdownLike, expectFixedPoint), { numRuns: 400 });
  });

  it("shows every word of Markdown-like text (markdownLike)", () => {
    fc.assert(
      fc.property(markdownLike, (text) => {
        // What Markdown and the format's tags are made of is not text: list numbers, link addresses, references, tag names.
        const source = text.replace(/^\s*\d+\. /gm, "").replace(/\]\([^)]*\)/g, "]").replace(/&\w+;/g, " ").replace(/<\/?(?:p|h2|ul|li|b)>/g, " ");
        const shown = shownText(load(text));
        for (const word of source.match(/\w+/g) ?? []) expect(shown, JSON.stringify(text)).toContain(word);
      }),
      { numRuns: 400 },
    );
  });

  it("shows an imported page's autolinks and key names", () => {
    const page = "# login\n\n> Manage console authentication.\n> More information: <https://www.example.com/m-line.pdf>.\n\n- Press <q> to quit:\n\n`login local`";
    const shown = shownText(load(page));
    expect(shown).toContain("More information: https://www.example.com/m-line.pdf.");
    expect(shown).toContain("Press <q> to quit:");
    expect(load(page).querySelector("a")?.getAttribute("href")).toBe("https://www.example.com/m-line.pdf");
  });

  it.each([
    ["a heading, then a line", "<h1>Plans</h1><div>next</div>", "Plans\nnext"],
    ["a list inside the web view's div", "<h1>Plans</h1><div><ul><li>Bread</li></ul><div>Some</div></div>", "Plans\nBread\nSome"],
    ["checkbox lines ending in the web view's break", `<div>${checkboxMarkup()}Buy milk<br></div><div>${checkboxMarkup()}Call Anna<br></div>`, "☐\u00a0Buy milk\n☐\u00a0Call Anna"],
    ["a line the user left empty after a heading", "<h1>Plans</h1><div><br></div><div>next</div>", "Plans\n\nnext"],
    ["a note that starts with a div", "<div>one</div><div>two</div>", "one\ntwo"],
  ])("shows no line that was not typed: %s", (_, markup, shown) => {
    const reopened = load(toStoredContent(markup));
    expect(shownText(reopened)).toBe(shown);
  });
});
