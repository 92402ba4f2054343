// Checkbox operations over the editable area (or any root holding note markup).
import type { CheckboxShape } from "../types";
import { DEFAULT_CHECK_COLOR, escapeAttr } from "./markup";

const boxesIn = (root: ParentNode) => Array.from(root.querySelectorAll<HTMLInputElement>('input[type="checkbox"]'));

/** The shape new checkboxes take: that of the first checkbox already in the note. */
export function firstCheckboxShape(root: ParentNode): CheckboxShape {
  const first = boxesIn(root)[0];
  if (first?.classList.contains("cb-shape-round")) return "round";
  if (first?.classList.contains("cb-shape-square")) return "square";
  return "default";
}

export function checkboxMarkup(color: string = DEFAULT_CHECK_COLOR, shape: CheckboxShape = "default"): string {
  return `<input type="checkbox" class="cb-shape-${shape}" style="color: ${escapeAttr(color)}">&nbsp;`;
}

/** Gives every checkbox the shape; true when the note has any. */
export function setCheckboxShape(root: ParentNode, shape: CheckboxShape): boolean {
  const boxes = boxesIn(root);
  for (const box of boxes) {
    const stale = Array.from(box.classList).filter((name) => name.startsWith("cb-shape-"));
    box.classList.remove(...stale);
    box.classList.add(`cb-shape-${shape}`);
  }
  return boxes.length > 0;
}

/** Unticks every checkbox; true only when one was ticked. */
export function uncheckAll(root: ParentNode): boolean {
  let changed = false;
  for (const box of boxesIn(root)) {
    if (!box.checked && !box.hasAttribute("checked")) continue;
    box.checked = false;
    box.removeAttribute("checked");
    changed = true;
  }
  return changed;
}

/** Keeps a clicked box's state in its attribute, which is what gets stored. */
export function recordCheckboxState(box: HTMLInputElement): void {
  if (box.checked) box.setAttribute("checked", "true");
  else box.removeAttribute("checked");
}

const UNTICKED = "⬜";
const TICKED = "☑️";

/**
 * The emoji checkbox under a click: when the caret is within the first three
 * characters of a line starting with a mark, the mark flips. Offsets are in the
 * text node's own text; the caret keeps its place relative to the line.
 */
export function toggleEmojiMark(text: string, caret: number): { text: string; caret: number } | null {
  const lineStart = caret === 0 ? 0 : text.lastIndexOf("\n", caret - 1) + 1;
  if (caret - lineStart > 3) return null;
  const line = text.slice(lineStart);
  const [from, to] = line.startsWith(UNTICKED) ? [UNTICKED, TICKED] : line.startsWith("☑") ? [line.startsWith(TICKED) ? TICKED : "☑", UNTICKED] : [];
  if (from === undefined || to === undefined) return null;
  const next = text.slice(0, lineStart) + to + text.slice(lineStart + from.length);
  const rel = caret - lineStart;
  return { text: next, caret: rel >= from.length ? caret + to.length - from.length : lineStart + Math.min(rel, to.length) };
}
