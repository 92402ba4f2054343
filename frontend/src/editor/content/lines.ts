// The text line around the caret. Lines end at newline characters, "br"
// elements and block boundaries, which is how the editable area shows them.

const BLOCKS = new Set(["DIV", "P", "H1", "H2", "H3", "H4", "H5", "H6", "LI", "UL", "OL", "BLOCKQUOTE", "PRE", "TABLE", "TR", "TD", "TH", "CENTER", "SECTION", "ARTICLE", "HR"]);
const isBlock = (node: Node): boolean => node.nodeType === 1 && BLOCKS.has(node.nodeName);

export interface LineInfo {
  /** The line's text, without its line ends. */
  text: string;
  /** The block the line belongs to (the root when it is in no block). */
  block: Element;
  /** Covers exactly the line's text. */
  range: Range;
  /** Whether the caret is at the end of its block (nothing but line ends or zero-width spaces after it). */
  atBlockEnd: boolean;
}

type Mark = { kind: "br" | "open" | "close"; el: Element };

/** Finds the line at (node, offset) within `root`. */
export function lineAt(root: Element, node: Node, offset: number): LineInfo | null {
  if (!root.contains(node)) return null;
  let block: Element = node.nodeType === 1 ? (node as Element) : (node.parentElement ?? root);
  while (block !== root && !isBlock(block)) block = block.parentElement ?? root;
  if (block.nodeName === "HR") block = block.parentElement ?? root;

  const texts: { node: Text; start: number }[] = [];
  const marks = new Map<number, Mark>();
  let text = "";
  let caret = -1;
  const mark = (kind: Mark["kind"], el: Element) => {
    marks.set(text.length, { kind, el });
    text += "\n";
  };
  const walk = (current: Node): void => {
    if (current.nodeType === 3) {
      if (current === node) caret = text.length + offset;
      texts.push({ node: current as Text, start: text.length });
      text += (current as Text).data;
      return;
    }
    if (!(current instanceof Element)) return;
    if (current.nodeName === "BR") return mark("br", current);
    const nested = current !== block && isBlock(current);
    if (nested) mark("open", current);
    current.childNodes.forEach((child, i) => {
      // A caret between child nodes sits before the offset-th child.
      if (current === node && i === offset) caret = text.length;
      walk(child);
    });
    if (current === node && caret < 0) caret = text.length;
    if (nested) mark("close", current);
  };
  walk(block);
  if (caret < 0) return null;

  const start = caret === 0 ? 0 : text.lastIndexOf("\n", caret - 1) + 1;
  const newlineAfter = text.indexOf("\n", caret);
  const end = newlineAfter < 0 ? text.length : newlineAfter;
  const range = block.ownerDocument.createRange();
  const textAt = (i: number) => {
    let found: (typeof texts)[number] | undefined;
    for (const piece of texts) if (piece.start <= i) found = piece;
    return found;
  };

  if (start === 0) range.setStart(block, 0);
  else {
    const before = marks.get(start - 1);
    const piece = textAt(start - 1);
    if (before?.kind === "open") range.setStart(before.el, 0);
    else if (before) range.setStartAfter(before.el);
    else if (piece) range.setStart(piece.node, start - piece.start);
  }
  if (end === text.length) range.setEnd(block, block.childNodes.length);
  else {
    const after = marks.get(end);
    const piece = textAt(end);
    if (after?.kind === "close") range.setEnd(after.el, after.el.childNodes.length);
    else if (after) range.setEndBefore(after.el);
    else if (piece) range.setEnd(piece.node, end - piece.start);
  }
  const atBlockEnd = text.slice(caret).replace(/[\n\u200b]/g, "") === "";
  return { text: text.slice(start, end), block, range, atBlockEnd };
}
