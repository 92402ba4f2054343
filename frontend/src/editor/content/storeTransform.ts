// Editable markup → stored form. Runs on every change, so each step is one
// pass over the text, and the centring steps only run when alignment occurs.
import { BLOCK_ELEMENTS } from "./elements";
import { withoutWebViewNoise } from "./webViewNoise";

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

const TOKEN = /<(\/?)([a-zA-Z][a-zA-Z0-9]*)((?:[^>"']|"[^"]*"|'[^']*')*)>|[^<]+|</g;
const KEPT_BLOCKS = new Set([...BLOCK_ELEMENTS].filter((name) => name !== "div"));
const VOID_BLOCKS = new Set(["hr"]);

/** Why the current line ended: the newline owed before whatever comes next. */
type Owed = "" | "break" | "line" | "block" | "center";

/**
 * Line structure as newlines. Bare divs, the web view's lines, leave only the
 * breaks they make: a line starts with a newline unless one starts there
 * anyway (the note's start, inside a block, after a block). A `<br>` or a
 * newline ends a line; the web view's placeholder break at a line's end makes
 * no line of its own. After a block's end one newline comes before the text
 * that follows, which the load transform takes back; after a "center" always.
 * Divs that keep attributes keep their tags, so their style does not spill
 * over the lines after them.
 */
function linesAsNewlines(html: string): string {
  let out = "";
  let owed: Owed = "";
  let open = false;
  const keptDivs: boolean[] = [];
  const pay = () => {
    if (owed) out += "\n";
    owed = "";
  };
  const endLine = () => {
    if (open) owed = "line";
    open = false;
  };
  const lineBreak = () => {
    if (!open) pay();
    owed = "break";
    open = false;
  };
  const content = (piece: string) => {
    pay();
    out += piece;
    open = true;
  };
  // At a block's tag the line ends anyway: the placeholder break at a line's
  // end stays, as it always did, and so does the newline after a "center".
  const blockTag = (tag: string) => {
    if (owed === "break" || owed === "center") out += "\n";
    out += tag;
    owed = "";
    open = false;
  };
  // At the end only a break is owed, or the newline that always follows a centred block.
  const owesAtEnd = () => owed === "break" || owed === "center";
  for (const [token, closing, name = "", attrs = ""] of html.matchAll(TOKEN)) {
    const tag = name.toLowerCase();
    if (!tag) {
      const pieces = token.split("\n");
      pieces.forEach((piece, index) => {
        if (index > 0) lineBreak();
        if (piece) content(piece);
      });
    } else if (tag === "br") {
      lineBreak();
    } else if (tag === "div") {
      const kept = closing ? (keptDivs.pop() ?? false) : attrs.trim() !== "";
      if (!closing) keptDivs.push(kept);
      if (!kept) endLine();
      else blockTag(token);
      if (kept && closing) owed = "block";
    } else if (KEPT_BLOCKS.has(tag)) {
      blockTag(token);
      if (closing || VOID_BLOCKS.has(tag)) owed = tag === "center" ? "center" : "block";
    } else if (closing) {
      out += token;
    } else {
      content(token);
    }
  }
  return owesAtEnd() ? `${out}\n` : out;
}

export function toStoredContent(markup: string): string {
  const clean = withoutWebViewNoise(markup);
  return linesAsNewlines(/text-align/i.test(clean) ? centreBlocks(clean) : clean);
}
