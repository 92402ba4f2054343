// Inline styles and block formats carried out on the selection.
import { PLACEHOLDER, settlePlaceholder, stepFontSize, type StyleKind } from "../content";
import { exec } from "./exec";
import { rangeIn, selectRange } from "./selection";

/** Sets an inline style on the selected text (nothing for a collapsed selection). */
export function applyStyle(root: HTMLElement, kind: StyleKind, value: string): boolean {
  const range = rangeIn(root);
  if (!range || range.collapsed) return false;
  exec("styleWithCSS", "true");
  exec(PLACEHOLDER[kind].command, PLACEHOLDER[kind].value);
  return settlePlaceholder(root, kind, value).length > 0;
}

export function stepSelectionSize(root: HTMLElement, direction: "up" | "down"): boolean {
  const range = rangeIn(root);
  if (!range || range.collapsed) return false;
  const start = range.startContainer;
  const el = start.nodeType === 1 ? (start as Element) : start.parentElement;
  const current = el ? parseFloat(getComputedStyle(el).fontSize) : 16;
  return applyStyle(root, "fontSize", `${stepFontSize(Number.isFinite(current) ? current : 16, direction)}px`);
}

function enclosing(root: HTMLElement, tags: RegExp): HTMLElement[] {
  const found: HTMLElement[] = [];
  const start = rangeIn(root)?.startContainer ?? null;
  for (let at = start; at && at !== root; at = at.parentNode) if (at instanceof HTMLElement && tags.test(at.tagName)) found.push(at);
  return found;
}

/** Heading, quote or code: applying one that is already there turns the block back into a plain div. */
export function toggleBlock(root: HTMLElement, tag: "h1" | "h2" | "h3" | "blockquote" | "pre"): void {
  const inside = enclosing(root, new RegExp(`^${tag}$`, "i")).length > 0;
  exec("formatBlock", inside ? "div" : tag);
}

/** "Normal Text": out of headings (or into a plain div), then no size and no inline formatting. */
export function normalText(root: HTMLElement): void {
  const headings = enclosing(root, /^H[1-6]$/);
  if (headings.length > 0) {
    const range = rangeIn(root);
    const ends = range ? ([range.startContainer, range.startOffset, range.endContainer, range.endOffset] as const) : null;
    for (const heading of headings) heading.replaceWith(...Array.from(heading.childNodes));
    // Moving the nodes resets live ranges; the saved ends still name the same text.
    if (ends && root.contains(ends[0]) && root.contains(ends[2])) {
      const kept = document.createRange();
      kept.setStart(ends[0], ends[1]);
      kept.setEnd(ends[2], ends[3]);
      selectRange(kept);
    }
  } else exec("formatBlock", "div");
  exec("removeFormat");
}
