// Stored form → editable markup. Plain or Markdown-like text (quick capture,
// imports, the clipper) comes out formatted; stored rich text keeps its newlines.
import { BLOCK_ELEMENTS, escapeStrayTags, replaceAutolinks } from "./elements";
import { DIVIDER, escapeAttr } from "./markup";

const BLOCK_TAG = /<(div|p|h[1-6]|ul|ol|li|blockquote|pre|hr|table|center|section|article)(?=[\s>/])/i;

type ListKind = "ul" | "ol";
const ITEM: Record<ListKind, RegExp> = { ul: /^\s*[-*] /, ol: /^\s*\d+\. / };
const CONTINUATION = /^( {2}|\t)/;

function itemKind(line: string): ListKind | null {
  if (ITEM.ul.test(line)) return "ul";
  if (ITEM.ol.test(line)) return "ol";
  return null;
}

/** Runs of list lines become one list; indented lines after an item continue it. */
function convertLists(text: string): string {
  const lines = text.split("\n");
  const out: string[] = [];
  for (let i = 0; i < lines.length; ) {
    const kind = itemKind(lines[i] ?? "");
    if (!kind) {
      out.push(lines[i++] ?? "");
      continue;
    }
    const items: string[] = [];
    while (i < lines.length && itemKind(lines[i] ?? "") === kind) {
      let item = (lines[i++] ?? "").replace(ITEM[kind], "");
      for (let next = lines[i]; next !== undefined && CONTINUATION.test(next) && !itemKind(next) && next.trim(); next = lines[++i]) {
        item += `<br>${next.replace(CONTINUATION, "")}`;
      }
      items.push(`<li>${item}</li>`);
    }
    out.push(`<${kind}>${items.join("")}</${kind}>`);
  }
  return out.join("\n");
}

const linkMarkup = (href: string, label: string) =>
  `<a href="${escapeAttr(href)}" title="${escapeAttr(href)}" target="_blank" rel="noopener noreferrer">${label}</a>`;

/** Code shows its text as written: no "<" in it opens a tag. */
const literal = (code: string) => code.replace(/</g, "&lt;").replace(/>/g, "&gt;");

function inlineMarks(text: string, keep: (s: string) => string): string {
  const spans = text.replace(/`([^`\n]+)`/g, (_, code: string) => keep(`<code>${literal(code)}</code>`));
  return replaceAutolinks(spans, (href, label) => keep(linkMarkup(href, label)))
    .replace(/\*\*(?!\s)([^*\n]+?)\*\*/g, "<b>$1</b>")
    // No lookbehind: older WebKit builds lack it.
    .replace(/\*(?![\s*])([^*\n]*[^*\s])\*/g, "<i>$1</i>")
    .replace(
      /\[([^\]\n]+)\]\(([^)\s]+)\)/g,
      (_, label: string, href: string) => linkMarkup(href, label),
    );
}

const BLOCK_END = new RegExp(`(<\\/(?:${[...BLOCK_ELEMENTS].join("|")})>|<hr\\b[^>]*>|\uE002)\n`, "gi");

export function toEditorMarkup(stored: string): string {
  let text = stored.replace(/\r\n/g, "\n");
  const hasBlocks = BLOCK_TAG.test(text);
  // Code keeps its text as written: nothing inside it is read as Markdown.
  // Kept pieces come back at the end; a block's piece is marked as one.
  const kept: string[] = [];
  const keep = (piece: string) => `\uE000${kept.push(piece) - 1}\uE001`;
  const keepBlock = (piece: string) => `\uE000${kept.push(piece) - 1}\uE002`;
  text = text
    .replace(/<pre\b[\s\S]*?<\/pre>/gi, (pre) => keepBlock(escapeStrayTags(pre, hasBlocks)))
    .replace(/<code\b[^>]*>[\s\S]*?<\/code>/gi, (code) => keep(escapeStrayTags(code, hasBlocks)))
    .replace(/^```[^\n]*\n([\s\S]*?)\n?^```[^\n]*$/gm, (_, code: string) => keepBlock(`<pre>${literal(code)}</pre>`));
  text = convertLists(text)
    .replace(/^(#{1,6}) (.*)$/gm, (_, marks: string, title: string) => `<h${marks.length}>${title}</h${marks.length}>`)
    .replace(/^>[ \t]?(.*)$/gm, "<blockquote>$1</blockquote>")
    .replace(/^---$/gm, DIVIDER);
  text = escapeStrayTags(inlineMarks(text, keep), hasBlocks);
  // A block ends its line: the newline stored after it is that line's end, not an empty line.
  text = text.replace(BLOCK_END, "$1");
  if (!hasBlocks) text = text.replace(/\n/g, "<br>");
  return text.replace(/\uE000(\d+)[\uE001\uE002]/g, (_, n: string) => kept[Number(n)] ?? "");
}
