// Editable markup → stored form. Runs on every change, so each step is one
// pass over the text, and the centring steps only run when alignment occurs.

const CENTRED = /\bstyle\s*=\s*(?:"[^"]*text-align:\s*center[^"]*"|'[^']*text-align:\s*center[^']*')/i;
const BLOCK_START = /<(div|p|h[1-6])(?=[\s>/])([^>]*)>/gi;

/** End of the element whose start tag ends at `from`: [start, end] of its end tag. */
function findEndTag(html: string, tag: string, from: number): [number, number] | null {
  const tags = new RegExp(`<(/?)${tag}(?=[\\s>/])[^>]*>`, "gi");
  tags.lastIndex = from;
  let depth = 1;
  for (let m = tags.exec(html); m; m = tags.exec(html)) {
    depth += m[1] ? -1 : 1;
    if (depth === 0) return [m.index, m.index + m[0].length];
  }
  return null;
}

/** Centred div/p become "center" around their content; centred headings get "center" around a bare heading. */
function centreBlocks(html: string): string {
  let out = html;
  BLOCK_START.lastIndex = 0;
  for (let m = BLOCK_START.exec(out); m; m = BLOCK_START.exec(out)) {
    const [start, name = "", attrs = ""] = [m[0], m[1], m[2]];
    if (!CENTRED.test(attrs)) continue;
    const open = m.index;
    const end = findEndTag(out, name, open + start.length);
    if (!end) continue;
    const inner = out.slice(open + start.length, end[0]);
    const heading = /^h/i.test(name) ? name.toLowerCase() : "";
    const body = heading ? `<${heading}>${inner}</${heading}>` : inner;
    out = `${out.slice(0, open)}<center>${body}</center>${out.slice(end[1])}`;
    // Go on inside the new element: nested centred blocks are turned too.
    BLOCK_START.lastIndex = open + "<center>".length + (heading ? heading.length + 2 : 0);
  }
  return out;
}

const LINE_TAGS = /<div><br><\/div>|<br>|<(\/?)div\b([^>]*)>/gi;

/**
 * Line structure as newlines: `<br>` and bare `<div>` start tags become newlines,
 * bare divs lose their end tags. An empty line the editor writes as
 * `<div><br></div>` is one newline, not two, and a div that keeps attributes
 * keeps its end tag, so its style does not spill over the lines after it.
 */
function linesAsNewlines(html: string): string {
  const open: boolean[] = [];
  return html.replace(LINE_TAGS, (tag, closing: string | undefined, attrs: string | undefined) => {
    if (closing === undefined) return "\n";
    if (closing) return open.pop() ? tag : "";
    const kept = attrs !== "";
    open.push(kept);
    return kept ? tag : "\n";
  });
}

export function toStoredContent(markup: string): string {
  const centred = /text-align/i.test(markup) ? centreBlocks(markup) : markup;
  const lines = linesAsNewlines(centred);
  // A "center" already followed by a newline keeps just that one, so storing stays stable over reloads.
  return lines.includes("</center>") ? lines.replace(/<\/center>(?!\n)/gi, "</center>\n") : lines;
}
