// Small helpers around the page's one selection.

/** The selection's range when it lies inside `root`. */
export function rangeIn(root: HTMLElement | null): Range | null {
  const selection = document.getSelection();
  if (!root || !selection || selection.rangeCount === 0) return null;
  const range = selection.getRangeAt(0);
  return root.contains(range.commonAncestorContainer) ? range : null;
}

export function selectRange(range: Range): void {
  const selection = document.getSelection();
  selection?.removeAllRanges();
  selection?.addRange(range);
}

export function caretAt(node: Node, offset: number): void {
  const range = document.createRange();
  range.setStart(node, offset);
  range.collapse(true);
  selectRange(range);
}

export function caretAfter(node: Node): void {
  const range = document.createRange();
  range.setStartAfter(node);
  range.collapse(true);
  selectRange(range);
}

/** Caret at the end of the content (or into an element, such as a fresh empty line). */
export function caretInto(el: Node, atEnd = true): void {
  const range = document.createRange();
  range.selectNodeContents(el);
  range.collapse(!atEnd);
  selectRange(range);
}

/** Focuses the editable area and puts back a range saved while something else had the focus. */
export function restoreSelection(root: HTMLElement, saved: Range | null): void {
  if (document.activeElement !== root) root.focus({ preventScroll: true });
  if (saved && root.contains(saved.commonAncestorContainer)) selectRange(saved);
  else if (!rangeIn(root)) caretInto(root);
}

/** The caret position under a point: the standard call where there is one, else the engine's own. */
export function rangeFromPoint(x: number, y: number): Range | null {
  const doc = document as Document & {
    caretPositionFromPoint?: (x: number, y: number) => { offsetNode: Node; offset: number } | null;
    caretRangeFromPoint?: (x: number, y: number) => Range | null;
  };
  if (typeof doc.caretPositionFromPoint === "function") {
    const position = doc.caretPositionFromPoint(x, y);
    if (!position) return null;
    const range = document.createRange();
    range.setStart(position.offsetNode, position.offset);
    return range;
  }
  return typeof doc.caretRangeFromPoint === "function" ? doc.caretRangeFromPoint(x, y) : null;
}
