import { App } from "../services/host";
import { pasteInto, type EditTarget } from "./editRules";
import { replaceWord, type WordSpot } from "./spelling";

export type EditItem = "undo" | "cut" | "copy" | "paste" | "select-all";

export interface MenuTarget {
  target: EditTarget;
  /** The selection inside editable content when the menu opened; fields keep their own. */
  range: Range | null;
}

/** The field or editable content gets the focus (and its selection) back before any item runs. */
function refocus({ target, range }: MenuTarget): void {
  target.element.focus();
  if (target.kind !== "editable" || !range) return;
  const selection = window.getSelection();
  selection?.removeAllRanges();
  selection?.addRange(range);
}

function selectAll(target: EditTarget): void {
  if (target.kind === "field") return target.element.select();
  const range = document.createRange();
  range.selectNodeContents(target.element);
  const selection = window.getSelection();
  selection?.removeAllRanges();
  selection?.addRange(range);
}

// React keeps its own copy of a field's value, so the new one goes through the native setter.
function setFieldValue(field: HTMLInputElement | HTMLTextAreaElement, value: string): void {
  const proto = field instanceof HTMLTextAreaElement ? HTMLTextAreaElement.prototype : HTMLInputElement.prototype;
  Object.getOwnPropertyDescriptor(proto, "value")?.set?.call(field, value);
  field.dispatchEvent(new Event("input", { bubbles: true }));
}

async function paste(target: EditTarget): Promise<void> {
  const text = await App.GetClipboardText();
  if (!text) return;
  if (target.kind === "editable") {
    document.execCommand("insertText", false, text);
    return;
  }
  const field = target.element;
  let start: number | null = null;
  let end: number | null = null;
  try {
    ({ selectionStart: start, selectionEnd: end } = field);
  } catch {
    // Some input types have no selection to read.
  }
  const next = pasteInto(field.value, start, end, text);
  setFieldValue(field, next.value);
  requestAnimationFrame(() => {
    try {
      field.setSelectionRange(next.caret, next.caret);
    } catch {
      // Nor a caret to place.
    }
  });
}

export function runEditItem(item: EditItem, menu: MenuTarget): void {
  refocus(menu);
  switch (item) {
    case "select-all":
      return selectAll(menu.target);
    case "paste":
      // A clipboard the host cannot read pastes nothing.
      return void paste(menu.target).catch(() => {});
    default:
      document.execCommand(item);
  }
}

/** A spelling suggestion takes the misspelled word's place once the field has its focus back. */
export function runSuggestion(menu: MenuTarget, spot: WordSpot, suggestion: string): void {
  refocus(menu);
  replaceWord(spot, suggestion);
}
