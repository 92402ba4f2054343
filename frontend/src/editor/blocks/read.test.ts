import { afterEach, describe, expect, it, vi } from "vitest";
import { readBlocks } from "./read";
import { writeBlocks } from "./write";
import type { Block } from "./model";

const T = 1700000000000;
const p = (i: number, content: string, tag = "p") => ({ id: `init-${T}-${i}`, type: "text", tag, content });

afterEach(() => vi.restoreAllMocks());

describe("readBlocks from text without the marker", () => {
  it.each([
    ["empty text", "", [p(0, "")]],
    ["only blank lines", "\n \n\n", [p(0, "")]],
    ["one line", "hello", [p(0, "hello")]],
    ["lines of one piece join with br", "a\nb", [p(0, "a<br>b")]],
    ["runs of empty lines split pieces", "a\n\n\n\nb", [p(0, "a"), p(1, "b")]],
    ["CRLF line ends", "a\r\n\r\nb", [p(0, "a"), p(1, "b")]],
    ["divider", "a\n\n---\n\nb", [p(0, "a"), { id: `init-${T}-1`, type: "divider" }, p(2, "b")]],
    ["headings drop their prefix", "# one\n\n## two\n\n### three", [p(0, "one", "h1"), p(1, "two", "h2"), p(2, "three", "h3")]],
    ["four hashes stay text", "#### four", [p(0, "#### four")]],
    ["a hash without a space stays text", "#tag", [p(0, "#tag")]],
  ])("%s", (_name, text, expected) => {
    expect(readBlocks(text, T)).toEqual(expected);
  });
});

describe("readBlocks from the block form", () => {
  const blocks: Block[] = [
    { id: "block-1", type: "text", tag: "h2", content: "Title --> with arrow" },
    { id: "col-wrapper-2", type: "columns", columns: [[{ id: "block-3", type: "divider" }], [{ id: "block-4", type: "text", tag: "p", content: "x\ny" }]] },
  ];

  it("reads back exactly what was written", () => {
    expect(readBlocks(writeBlocks(blocks), T)).toEqual(blocks);
  });

  it.each([
    ["JSON that does not parse", "<!-- BLOCK_DATA_V1: [{oops -->\n\nfirst\n\n---"],
    ["JSON of the wrong shape", '<!-- BLOCK_DATA_V1: [{"id":"b","type":"image"}] -->\n\nfirst\n\n---'],
  ])("logs %s and reads the text below the marker as pieces", (_name, text) => {
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    expect(readBlocks(text, T)).toEqual([p(0, "first"), { id: `init-${T}-1`, type: "divider" }]);
    expect(log).toHaveBeenCalled();
  });
});
