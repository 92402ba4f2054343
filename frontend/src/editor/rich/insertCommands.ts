// Commands that insert markup at the selection.
import { toast } from "sonner";
import { checkboxMarkup, columnsMarkup, DEFAULT_CHECK_COLOR, firstCheckboxShape, lineAt, noteLinkMarkup, NOTE_LINK_PREFIX, tableMarkup } from "../content";
import { exec } from "./exec";
import { caretAfter, caretInto, rangeIn } from "./selection";

/** The text colour at the caret, which new tables draw their borders in. */
export function colorAtCaret(root: HTMLElement): string {
  const start = rangeIn(root)?.startContainer;
  const el = start?.nodeType === 1 ? (start as Element) : start?.parentElement;
  return (el && getComputedStyle(el).color) || "currentColor";
}

/**
 * Markup put in through the DOM exactly as built. The engine's insertHTML
 * restyles what it inserts with computed values (fonts, colours as rgb), and
 * the stored format names these classes and styles. Returns the inserted nodes.
 */
export function placeMarkup(at: Range, html: string): Node[] {
  const fragment = at.createContextualFragment(html);
  const nodes = Array.from(fragment.childNodes);
  at.deleteContents();
  at.insertNode(fragment);
  return nodes;
}

/** A checkbox at the start of the caret's line, in the note's checkbox shape. */
export function insertChecklist(root: HTMLElement, color = DEFAULT_CHECK_COLOR): boolean {
  const range = rangeIn(root);
  if (!range) return false;
  const line = lineAt(root, range.startContainer, range.startOffset);
  const at = line ? line.range.cloneRange() : range.cloneRange();
  at.collapse(true);
  const last = placeMarkup(at, checkboxMarkup(color, firstCheckboxShape(root))).at(-1);
  if (last) caretAfter(last);
  return true;
}

const isEmptyLine = (node: Node | null | undefined) =>
  !node || ((node.textContent ?? "").trim() === "" && !(node instanceof Element && node.querySelector("img, input, table, hr")));

/**
 * Where blocks go in for a selection inside a paragraph: after it, the text
 * behind the selection moved into a paragraph of its own. A block inside a
 * paragraph would not survive: the page's parser ends the paragraph there
 * when the note is loaded again.
 */
function outOfParagraph(root: HTMLElement, range: Range): Range {
  const start = range.startContainer;
  const paragraph = (start.nodeType === 1 ? (start as Element) : start.parentElement)?.closest("p");
  if (!paragraph || !root.contains(paragraph) || paragraph === root) return range;
  range.deleteContents();
  const tail = range.cloneRange();
  tail.setEndAfter(paragraph);
  const rest = tail.extractContents();
  const at = document.createRange();
  if (!isEmptyLine(rest.firstChild)) paragraph.after(rest);
  if (isEmptyLine(paragraph)) {
    at.setStartBefore(paragraph);
    paragraph.remove();
  } else {
    at.setStartAfter(paragraph);
  }
  at.collapse(true);
  return at;
}

/** Markup at the selection; the caret goes into the first table cell or column, else after the markup. */
const HOLDS_BLOCK = /<(?:table|section|article|div|p|h[1-6]|ul|ol|blockquote|pre|hr|center)[\s>/]/i;

export function insertBlocks(root: HTMLElement, html: string): boolean {
  const range = rangeIn(root);
  if (!range) return false;
  const nodes = placeMarkup(HOLDS_BLOCK.test(html) ? outOfParagraph(root, range) : range, html);
  const first = nodes.map((node) => (node instanceof Element ? node.querySelector("td, th, article p") : null)).find(Boolean);
  const last = nodes.at(-1);
  if (first) caretInto(first, false);
  else if (last) caretAfter(last);
  return true;
}

export function insertTable(root: HTMLElement, rows: number, cols: number): boolean {
  const start = rangeIn(root)?.startContainer;
  const el = start?.nodeType === 1 ? (start as Element) : start?.parentElement;
  if (el?.closest("table")) {
    toast.error("Nested tables are not supported.");
    return false;
  }
  return insertBlocks(root, tableMarkup(rows, cols, colorAtCaret(root)));
}

export const insertColumns = (root: HTMLElement) => insertBlocks(root, columnsMarkup(2));

export function insertLink(root: HTMLElement, url: string): boolean {
  const address = url.trim();
  if (!address || !rangeIn(root)) return false;
  return exec("createLink", address);
}

/** A link to a note: its title as text at a caret, or the selection linked; the caret ends after it. */
export function insertNoteLink(root: HTMLElement, id: string, title: string): void {
  const range = rangeIn(root);
  if (!range || range.collapsed) insertBlocks(root, noteLinkMarkup(id, title));
  else exec("createLink", `${NOTE_LINK_PREFIX}${id}`);
  const at = rangeIn(root)?.endContainer;
  const inLink = (at?.nodeType === 1 ? (at as Element) : at?.parentElement)?.closest("a");
  if (inLink && root.contains(inLink)) caretAfter(inLink);
}
