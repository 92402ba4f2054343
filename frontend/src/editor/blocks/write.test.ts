import { describe, expect, it } from "vitest";
import { writeBlocks } from "./write";
import type { Block } from "./model";

const text = (id: string, content: string, tag: "p" | "h1" | "h2" | "h3" = "p"): Block => ({ id, type: "text", tag, content });

describe("writeBlocks", () => {
  it("writes the marker line, an empty line and the rendition", () => {
    const blocks: Block[] = [text("block-1", "Title", "h1"), { id: "block-2", type: "divider" }, text("block-3", "a<br>b")];
    expect(writeBlocks(blocks)).toBe(
      '<!-- BLOCK_DATA_V1: [{"id":"block-1","type":"text","tag":"h1","content":"Title"},{"id":"block-2","type":"divider"},' +
        '{"id":"block-3","type":"text","tag":"p","content":"a<br>b"}] -->\n\n# Title\n\n---\n\na<br>b',
    );
  });

  it.each([
    ["h2", "## x"],
    ["h3", "### x"],
    ["p", "x"],
  ] as const)("renders a %s block as %j", (tag, rendition) => {
    expect(writeBlocks([text("b", "x", tag)]).split("\n\n")[1]).toBe(rendition);
  });

  it("renders a column group with its columns, empty lines inside a column as br br", () => {
    const group: Block = { id: "col-wrapper-1", type: "columns", columns: [[text("a", "A", "h1"), text("b", "B")], [{ id: "c", type: "divider" }]] };
    expect(writeBlocks([group]).split(" -->\n\n")[1]).toBe(
      '<div className="flex gap-4 w-full my-4">' +
        '<div className="flex-1 flex flex-col gap-2"># A<br><br>B</div>' +
        '<div className="flex-1 flex flex-col gap-2">---</div>' +
        "</div>",
    );
  });
});
