// Enter on a "---" line and Enter inside a quote. Each rule changes the tree
// and returns the empty line that takes the caret; null leaves Enter to the web view.
import { lineAt } from "../content";

const DIVIDER_CLASS = "my-4 border-t-4 border-gray-600";

function emptyLine(doc: Document): HTMLDivElement {
  const line = doc.createElement("div");
  line.append(doc.createElement("br"));
  return line;
}

const hasContent = (node: Node) =>
  (node.textContent ?? "").replace(/[\n\u200b]/g, "").trim() !== "" || (node instanceof Element || node instanceof DocumentFragment ? !!node.querySelector("img, hr, table, input") : false);

/** Takes one line end (a "br", a trailing newline or an empty line element) off the end of `el`. */
function dropTrailingLineEnd(el: Element): void {
  const last = el.lastChild;
  if (!last) return;
  if (last.nodeName === "BR") last.remove();
  else if (last.nodeType === 3) {
    const text = last as Text;
    if (text.data === "" || /^[\u200b]*$/.test(text.data)) {
      text.remove();
      dropTrailingLineEnd(el);
    } else if (text.data.endsWith("\n")) text.data = text.data.slice(0, -1);
  } else if (last instanceof Element && !hasContent(last)) last.remove();
}

function replaceDividerLine(root: HTMLElement, node: Node, offset: number): HTMLElement | null {
  const line = lineAt(root, node, offset);
  if (!line || line.text.replace(/\u200b/g, "") !== "---") return null;
  const doc = root.ownerDocument;
  const hr = doc.createElement("hr");
  hr.className = DIVIDER_CLASS;
  const after = emptyLine(doc);
  const block = line.block;
  if (block !== root && /^(DIV|P)$/.test(block.nodeName) && (block.textContent ?? "").replace(/\u200b/g, "") === "---") {
    block.replaceWith(hr, after);
  } else {
    line.range.deleteContents();
    line.range.insertNode(after);
    line.range.insertNode(hr);
  }
  return after;
}

function leaveQuote(root: HTMLElement, node: Node, offset: number): HTMLElement | null {
  const quote = (node.nodeType === 1 ? (node as Element) : node.parentElement)?.closest("blockquote");
  if (!quote || !root.contains(quote)) return null;
  const line = lineAt(root, node, offset);
  if (!line) return null;
  const doc = root.ownerDocument;
  const landing = emptyLine(doc);
  if (line.text.replace(/\u200b/g, "") === "") {
    // The empty line leaves the quote; what followed it stays quoted below.
    const rest = doc.createRange();
    rest.setStart(line.range.endContainer, line.range.endOffset);
    rest.setEnd(quote, quote.childNodes.length);
    const tail = rest.extractContents();
    line.range.deleteContents();
    dropTrailingLineEnd(quote);
    quote.after(landing);
    if (hasContent(tail)) {
      const lower = doc.createElement("blockquote");
      lower.append(tail);
      const first = lower.firstChild;
      if (first?.nodeName === "BR") first.remove();
      else if (first?.nodeType === 3 && (first as Text).data.startsWith("\n")) (first as Text).data = (first as Text).data.slice(1);
      landing.after(lower);
    }
    if (!hasContent(quote)) quote.remove();
    return landing;
  }
  if (!line.atBlockEnd || line.block !== quote) return null;
  quote.after(landing);
  return landing;
}

/** Applies the first Enter rule that fits the caret at (node, offset). */
export function applyEnterRule(root: HTMLElement, node: Node, offset: number): HTMLElement | null {
  return replaceDividerLine(root, node, offset) ?? leaveQuote(root, node, offset);
}
