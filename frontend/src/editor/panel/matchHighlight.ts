// Selecting a match puts the focus into the note, and the find field must get
// it back, which clears the visible selection. The chosen match is painted
// with a custom highlight instead, where the web view offers them.

const NAME = "note-find";

export const matchHighlightStyle = `::highlight(${NAME}) { background-color: rgb(250 204 21 / 0.45); color: inherit; }`;

function registry(): HighlightRegistry | null {
  return typeof CSS !== "undefined" && "highlights" in CSS && typeof Highlight === "function" ? CSS.highlights : null;
}

/** Paints the current selection when it lies outside `except` (the find bar itself). */
export function paintSelectedMatch(except: HTMLElement | null): void {
  const highlights = registry();
  const selection = window.getSelection();
  if (!highlights) return;
  const range = selection && selection.rangeCount > 0 ? selection.getRangeAt(0) : null;
  if (!range || range.collapsed || except?.contains(range.commonAncestorContainer)) {
    highlights.delete(NAME);
    return;
  }
  highlights.set(NAME, new Highlight(range.cloneRange()));
}

export function clearMatchPaint(): void {
  registry()?.delete(NAME);
}
