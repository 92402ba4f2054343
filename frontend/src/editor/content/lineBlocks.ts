// A long note keeps its lines as newline characters (or <br>) in one block.
// Web views lay such a block out whole on every keystroke: thousands of lines
// in one block cost a WebKit window hundreds of milliseconds a key. For
// editing, the lines of a long note are shown as one <div> each instead; the
// store transform turns each <div> back into the newline it came from, so the
// stored form does not change.

export const LINE_BLOCKS_FROM = 200;

function countBreaks(root: Node): number {
  let breaks = 0;
  for (const node of root.childNodes) {
    if (node.nodeType === Node.TEXT_NODE) breaks += (node as Text).data.split("\n").length - 1;
    else if (node.nodeName === "BR") breaks += 1;
  }
  return breaks;
}

const BLOCK = /^(DIV|P|H[1-6]|UL|OL|BLOCKQUOTE|PRE|TABLE|CENTER|SECTION|ARTICLE|HR)$/;

/**
 * Splits the top-level lines of the editable area into <div> lines when there
 * are at least `from` of them; line breaks inside elements stay as they are.
 * A block keeps its place and ends the line before it. Returns whether
 * anything changed.
 */
export function splitTopLevelLines(root: HTMLElement, from = LINE_BLOCKS_FROM): boolean {
  if (countBreaks(root) < Math.max(1, from)) return false;
  const doc = root.ownerDocument;
  const items: (Node[] | Node)[] = [];
  const line = (): Node[] => {
    const last = items[items.length - 1];
    if (Array.isArray(last)) return last;
    const fresh: Node[] = [];
    items.push(fresh);
    return fresh;
  };
  const lineBreak = () => {
    line();
    items.push([]);
  };
  // Nothing between the last break and a block, or the end, is no line of its
  // own: the break stays at the end of the line before it.
  const dropEmptyTail = () => {
    const last = items[items.length - 1];
    if (!Array.isArray(last) || last.length > 0 || items.length < 2) return;
    items.pop();
    const before = items[items.length - 1];
    if (Array.isArray(before) && before.length > 0) before.push(doc.createElement("br"));
  };
  for (const node of [...root.childNodes]) {
    if (node.nodeType === Node.TEXT_NODE) {
      (node as Text).data.split("\n").forEach((piece, index) => {
        if (index > 0) lineBreak();
        if (piece) line().push(doc.createTextNode(piece));
      });
    } else if (node.nodeName === "BR") {
      lineBreak();
    } else if (BLOCK.test(node.nodeName)) {
      dropEmptyTail();
      items.push(node);
    } else {
      line().push(node);
    }
  }
  dropEmptyTail();
  root.replaceChildren();
  items.forEach((item, index) => {
    if (!Array.isArray(item)) return root.append(item);
    const content = item.length > 0 ? item : [doc.createElement("br")];
    if (index === 0) return root.append(...content);
    const div = doc.createElement("div");
    div.append(...content);
    root.append(div);
  });
  return true;
}
