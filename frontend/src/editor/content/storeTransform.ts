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
  // Edits are collected against the original text and applied in one pass, so many centred blocks stay cheap.
  const edits: [start: number, end: number, text: string][] = [];
  for (const m of html.matchAll(BLOCK_START)) {
    const [start, name = "", attrs = ""] = [m[0], m[1], m[2]];
    if (!CENTRED.test(attrs)) continue;
    const end = findEndTag(html, name, m.index + start.length);
    if (!end) continue;
    const heading = /^h/i.test(name) ? name.toLowerCase() : "";
    edits.push([m.index, m.index + start.length, heading ? `<center><${heading}>` : "<center>"]);
    edits.push([end[0], end[1], heading ? `</${heading}></center>` : "</center>"]);
  }
  if (edits.length === 0) return html;
  edits.sort((a, b) => a[0] - b[0]);
  let out = "";
  let at = 0;
  for (const [start, end, text] of edits) {
    out += html.slice(at, start) + text;
    at = end;
  }
  return out + html.slice(at);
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
