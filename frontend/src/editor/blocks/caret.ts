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

/** Runs an editing command; the editable area reports the change through its input event. */
export function runCommand(command: string, value?: string): void {
  try {
    document.execCommand(command, false, value);
  } catch (thrown) {
    console.error(`Editing command ${command} failed:`, thrown);
  }
}
