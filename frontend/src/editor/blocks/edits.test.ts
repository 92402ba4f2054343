import { describe, expect, it } from "vitest";
import { applyMenuChoice, findTextBlock, isBlankContent, previousTextBlock, removeBlock, stepBlockTag, stepTag } from "./edits";
import { matchNotes } from "./noteMatch";
import { noteLinkMarkup } from "./blockMarkup";
import type { Block } from "./model";

const t = (id: string): Block => ({ id, type: "text", tag: "p", content: id });

describe("stepTag", () => {
  it.each([
    ["p", 1, "h3"],
    ["h3", 1, "h2"],
    ["h2", 1, "h1"],
    ["h1", 1, "h1"],
    ["h1", -1, "h2"],
    ["h3", -1, "p"],
    ["p", -1, "p"],
  ] as const)("%s stepped %d is %s", (tag, direction, expected) => {
    expect(stepTag(tag, direction)).toBe(expected);
  });
});

describe("isBlankContent", () => {
  it.each([
    ["", true],
    ["<br>", true],
    ["&nbsp; ", true],
    ["\u200b", true],
    ["a", false],
    ['<input type="checkbox">&nbsp;', false],
    ["<table><tbody><tr><td>&nbsp;</td></tr></tbody></table>", false],
  ])("%j is blank: %s", (content, blank) => {
    expect(isBlankContent(content)).toBe(blank);
  });
});

describe("removing blocks", () => {
  const blocks: Block[] = [t("A"), { id: "D", type: "divider" }, { id: "G", type: "columns", columns: [[t("B")], [t("C")]] }];

  it("a removal that empties a column unwraps the group", () => {
    expect(removeBlock(blocks, "C").map((b) => b.id)).toEqual(["A", "D", "B"]);
  });

  it.each([
    ["C", "B"],
    ["B", "A"],
    ["A", undefined],
  ])("the caret goes from %s to the text block before it (%s)", (id, expected) => {
    expect(previousTextBlock(blocks, id)?.id).toBe(expected);
  });
});

describe("note picker and note links", () => {
  const notes = Array.from({ length: 60 }, (_, i) => ({ id: `n${i}`, title: i % 2 ? `Plan ${i}` : `Other ${i}` }));

  it.each([
    ["plan", 30],
    ["", 50],
    ["PLAN 1", 6],
    ["nothing", 0],
  ])("query %j finds %d notes (at most 50)", (query, count) => {
    expect(matchNotes(notes, query)).toHaveLength(count);
  });

  it.each([
    ["sel <b>", "Title", '<a href="/dashboard?note=n1" style="color:#60a5fa;text-decoration:underline;">sel &lt;b></a>&nbsp;'],
    ["", "A<B", '<a href="/dashboard?note=n1" style="color:#60a5fa;text-decoration:underline;">A&lt;B</a>&nbsp;'],
  ])("links %j (title %j)", (selected, title, markup) => {
    expect(noteLinkMarkup("n1", selected, title)).toBe(markup);
  });
});

describe("block menu choices and size steps", () => {
  const blocks: Block[] = [t("A"), { id: "G", type: "columns", columns: [[t("B")], [t("C")]] }];
  const body = (list: readonly Block[], id: string) => {
    const found = findTextBlock(list, id);
    return found && { tag: found.tag, content: found.content };
  };

  it.each([
    ["h2", { tag: "h2", content: "B" }],
    ["p", { tag: "p", content: "B" }],
    ["checkbox", { tag: "p", content: '<input type="checkbox" style="accent-color:#f97316;margin-right:6px;">&nbsp;' }],
  ] as const)("%s on a block inside a column", (choice, expected) => {
    expect(body(applyMenuChoice(blocks, "B", choice), "B")).toEqual(expected);
  });

  it("a table replaces the markup with the 2 by 2 block table", () => {
    expect(body(applyMenuChoice(blocks, "A", "table"), "A")?.content.match(/<td /g)).toHaveLength(4);
  });

  it("a divider goes above the block, in the block's own list", () => {
    const [group] = applyMenuChoice(blocks, "C", "divider").slice(1);
    expect(group?.type === "columns" && group.columns[1]?.map((b) => b.type)).toEqual(["divider", "text"]);
  });

  it("steps the tag of the block at the selection", () => {
    expect(body(stepBlockTag(blocks, "C", 1), "C")?.tag).toBe("h3");
    expect(stepBlockTag(blocks, "missing", 1)).toEqual(blocks);
  });
});
