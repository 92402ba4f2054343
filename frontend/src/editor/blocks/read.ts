import { BLOCK_MARKER, BLOCK_MARKER_END, initBlockId, isBlock, type Block, type TextBlock } from "./model";

/** Reads stored content into blocks: the JSON after the marker, or the text cut into pieces. */
export function readBlocks(content: string, now = Date.now()): Block[] {
  const text = content.replace(/\r\n/g, "\n");
  const at = text.indexOf(BLOCK_MARKER);
  if (at >= 0) {
    const parsed = parseMarkerLine(text.slice(at + BLOCK_MARKER.length));
    if (parsed) return parsed;
  }
  return readPieces(text.startsWith(BLOCK_MARKER) ? text.slice(lineEnd(text)) : text, now);
}

function lineEnd(text: string): number {
  const end = text.indexOf("\n");
  return end < 0 ? text.length : end + 1;
}

// Compact JSON never holds a raw newline, so the marker line ends the JSON.
function parseMarkerLine(rest: string): Block[] | null {
  let json = rest.slice(0, lineEnd(rest)).trimEnd();
  if (json.endsWith(BLOCK_MARKER_END.trim())) json = json.slice(0, -BLOCK_MARKER_END.trim().length).trimEnd();
  try {
    const value: unknown = JSON.parse(json);
    if (Array.isArray(value) && value.every(isBlock)) return value;
    console.error("Block data has an unexpected shape; reading the text instead");
  } catch (thrown) {
    console.error("Could not parse block data; reading the text instead:", thrown);
  }
  return null;
}

const headings: ReadonlyArray<[string, TextBlock["tag"]]> = [
  ["### ", "h3"],
  ["## ", "h2"],
  ["# ", "h1"],
];

function readPieces(text: string, now: number): Block[] {
  const pieces = text
    .split(/\n(?:[ \t]*\n)+/)
    .map((piece) => piece.replace(/^\n+|\n+$/g, ""))
    .filter((piece) => piece.trim() !== "");
  if (pieces.length === 0) return [{ id: initBlockId(0, now), type: "text", tag: "p", content: "" }];
  return pieces.map((piece, index): Block => {
    const id = initBlockId(index, now);
    if (piece.trim() === "---") return { id, type: "divider" };
    const heading = headings.find(([prefix]) => piece.startsWith(prefix));
    const body = heading ? piece.slice(heading[0].length) : piece;
    return { id, type: "text", tag: heading ? heading[1] : "p", content: body.replace(/\n/g, "<br>") };
  });
}
