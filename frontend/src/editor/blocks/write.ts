import { BLOCK_MARKER, BLOCK_MARKER_END, type Block } from "./model";

/** The stored block form: marker line with the JSON, an empty line, then the readable rendition. */
export function writeBlocks(blocks: readonly Block[]): string {
  return `${BLOCK_MARKER}${JSON.stringify(blocks)}${BLOCK_MARKER_END}\n\n${renderBlocks(blocks)}`;
}

const prefixes = { p: "", h1: "# ", h2: "## ", h3: "### " } as const;

export function renderBlocks(blocks: readonly Block[]): string {
  return blocks.map(renderBlock).join("\n\n");
}

function renderBlock(block: Block): string {
  switch (block.type) {
    case "text":
      return prefixes[block.tag] + block.content;
    case "divider":
      return "---";
    case "columns": {
      const columns = block.columns.map(
        (column) => `<div className="flex-1 flex flex-col gap-2">${renderBlocks(column).replace(/\n\n/g, "<br><br>")}</div>`,
      );
      return `<div className="flex gap-4 w-full my-4">${columns.join("")}</div>`;
    }
  }
}
