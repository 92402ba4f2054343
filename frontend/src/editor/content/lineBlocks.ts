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

/**
 * Splits the top-level lines of the editable area into <div> lines when there
 * are at least `from` of them; line breaks inside elements stay as they are.
 * Returns whether anything changed.
 */
export function splitTopLevelLines(root: HTMLElement, from = LINE_BLOCKS_FROM): boolean {
  if (countBreaks(root) < Math.max(1, from)) return false;
  const doc = root.ownerDocument;
  const lines: Node[][] = [[]];
  const current = () => lines[lines.length - 1]!;
  for (const node of [...root.childNodes]) {
    if (node.nodeType === Node.TEXT_NODE) {
      (node as Text).data.split("\n").forEach((piece, index) => {
        if (index > 0) lines.push([]);
        if (piece) current().push(doc.createTextNode(piece));
      });
    } else if (node.nodeName === "BR") {
      lines.push([]);
    } else {
      current().push(node);
    }
  }
  const [first = [], ...rest] = lines;
  root.replaceChildren(...first);
  for (const line of rest) {
    const div = doc.createElement("div");
    div.append(...(line.length > 0 ? line : [doc.createElement("br")]));
    root.append(div);
  }
  return true;
}
