// Moving blocks with the grip: where a drop lands and what it does to the tree.
import { COLUMN_STYLE, columnSectionStyle } from "./markup";

export const BLOCK_SELECTOR = "p, div, h1, h2, h3, h4, h5, h6, ul, ol, blockquote, pre, table, img, hr";

export type DropZone = "before" | "after" | "left" | "right";

export interface BoxLike {
  left: number;
  top: number;
  width: number;
  height: number;
}

/** Side fifths put blocks side by side; otherwise the upper or lower half goes before or after. */
export function dropZoneAt(box: BoxLike, x: number, y: number): DropZone {
  const side = box.width / 5;
  if (x < box.left + side) return "left";
  if (x > box.left + box.width - side) return "right";
  return y < box.top + box.height / 2 ? "before" : "after";
}

/**
 * The movable block at a node: its nearest block that sits directly in the
 * editable area or in a column (nested blocks move with their container).
 */
export function blockAt(node: Node | null, root: Element): HTMLElement | null {
  let el = node instanceof Element ? node : (node?.parentElement ?? null);
  while (el && el !== root) {
    const parent = el.parentElement;
    if (el.matches(BLOCK_SELECTOR) && (parent === root || parent?.matches("article.note-col"))) return el as HTMLElement;
    el = parent;
  }
  return null;
}

function columnHolding(block: Node): HTMLElement {
  const column = block.ownerDocument!.createElement("article");
  column.className = "note-col";
  column.setAttribute("style", COLUMN_STYLE);
  column.append(block);
  return column;
}

function recount(section: Element): void {
  const columns = section.querySelectorAll(":scope > article.note-col").length;
  if (columns === 0) section.remove();
  else section.setAttribute("style", columnSectionStyle(columns));
}

const isEmpty = (el: Element) => !el.querySelector("img, hr, table, input") && !(el.textContent ?? "").replace(/\u200b/g, "").trim();

/**
 * Moves `block` (already in the tree, or a new node from outside) to `target`.
 * Side drops inside a column add a column before or after it; elsewhere the
 * target becomes a two-column section. A column left empty by the move is removed.
 */
export function moveBlock(block: Node, target: Element, zone: DropZone): boolean {
  if (block === target || block.contains(target)) return false;
  const source = block.parentElement?.closest("article.note-col") ?? null;
  if (zone === "before") target.before(block);
  else if (zone === "after") target.after(block);
  else {
    const column = target.closest("article.note-col");
    const section = column?.parentElement;
    if (column && section) {
      if (zone === "left") column.before(columnHolding(block));
      else column.after(columnHolding(block));
      recount(section);
    } else {
      const made = target.ownerDocument.createElement("section");
      made.className = "note-columns";
      target.replaceWith(made);
      const [first, second] = zone === "left" ? [block, target] : [target, block];
      made.append(columnHolding(first), columnHolding(second));
      recount(made);
    }
  }
  if (source && source !== block.parentElement && isEmpty(source)) {
    const section = source.parentElement;
    source.remove();
    if (section) recount(section);
  }
  return true;
}
