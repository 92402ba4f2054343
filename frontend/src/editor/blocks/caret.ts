// Browser-only glue for the caret; jsdom has no layout, so the rules live elsewhere.

export function editableOf(root: HTMLElement | null, id: string): HTMLElement | null {
  const editables = root?.querySelectorAll<HTMLElement>("[data-block-id][contenteditable]") ?? [];
  return [...editables].find((element) => element.dataset.blockId === id) ?? null;
}

/** Focuses the block's editable area with the caret at its end. */
export function focusAtEnd(element: HTMLElement | null): void {
  if (!element) return;
  element.focus();
  const selection = document.getSelection();
  if (!selection) return;
  const range = document.createRange();
  range.selectNodeContents(element);
  range.collapse(false);
  selection.removeAllRanges();
  selection.addRange(range);
}

// Colours and fonts are written as inline styles on spans, as the content format has them.
const styled = new Set(["foreColor", "hiliteColor", "fontName"]);

/** Runs an editing command; the editable area reports the change through its input event. */
export function runCommand(command: string, value?: string): void {
  try {
    if (styled.has(command)) document.execCommand("styleWithCSS", false, "true");
    document.execCommand(command, false, value);
    if (styled.has(command)) document.execCommand("styleWithCSS", false, "false");
  } catch (thrown) {
    console.error(`Editing command ${command} failed:`, thrown);
  }
}

/**
 * Puts markup in place of the selection. Done by hand rather than with
 * insertHTML, which rewrites inline styles (it drops border-collapse and border
 * styles from tables); the editable area then reports the change itself.
 */
export function insertMarkup(html: string): void {
  const selection = document.getSelection();
  const range = selection && selection.rangeCount > 0 ? selection.getRangeAt(0) : null;
  const start = range?.startContainer;
  const host = (start instanceof Element ? start : start?.parentElement)?.closest<HTMLElement>("[contenteditable]");
  if (!range || !host) return;
  range.deleteContents();
  const fragment = range.createContextualFragment(html);
  const last = fragment.lastChild;
  range.insertNode(fragment);
  if (last) {
    range.setStartAfter(last);
    range.collapse(true);
    selection?.removeAllRanges();
    selection?.addRange(range);
  }
  host.dispatchEvent(new Event("input", { bubbles: true }));
}

// No editing command sets a colour back to "inherit", so a colour nobody picks
// marks the selection and is then swapped for it.
const MARK = "rgb(1, 2, 3)";

/** Text colour back to what the block around it has. */
export function clearTextColor(block: HTMLElement): void {
  runCommand("foreColor", MARK);
  for (const element of block.querySelectorAll<HTMLElement>("[style]")) {
    if (element.style.color === MARK) element.style.color = "inherit";
  }
  block.dispatchEvent(new Event("input", { bubbles: true }));
}
