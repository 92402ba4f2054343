// The word under the pointer, what the host's dictionaries suggest for it, and putting a suggestion in its place.
import { App } from "../services/host";
import type { EditTarget } from "./editRules";
import { wordAt } from "./editRules";

/** A word in a field (by its offsets) or in editable content (by its range). */
export type WordSpot = { word: string } & ({ kind: "field"; element: HTMLInputElement | HTMLTextAreaElement; start: number; end: number } | { kind: "editable"; range: Range });

export interface Misspelling {
  spot: WordSpot;
  suggestions: string[];
}

// WebKit and Chromium both give the caret position under a point; other engines give nothing to check.
function caretAt(x: number, y: number): Range | null {
  const at = (document as Document & { caretRangeFromPoint?(x: number, y: number): Range | null }).caretRangeFromPoint;
  return at ? at.call(document, x, y) : null;
}

/** The word the menu was opened on, when spell checking is on for its field. */
export function wordSpotAt(target: EditTarget, x: number, y: number): WordSpot | null {
  if (target.element.closest("[spellcheck]")?.getAttribute("spellcheck") === "false") return null;
  if (target.kind === "field") {
    const { element } = target;
    const caret = element.selectionStart;
    if (caret === null || caret !== element.selectionEnd) return null;
    const found = wordAt(element.value, caret);
    return found && { kind: "field", element, ...found };
  }
  const caret = caretAt(x, y);
  if (!caret || !(caret.startContainer instanceof Text) || !target.element.contains(caret.startContainer)) return null;
  const found = wordAt(caret.startContainer.data, caret.startOffset);
  if (!found) return null;
  const range = document.createRange();
  range.setStart(caret.startContainer, found.start);
  range.setEnd(caret.startContainer, found.end);
  return { kind: "editable", word: found.word, range };
}

/** The host's verdict on the word; a word it cannot check counts as spelled right. */
export async function lookUpMisspelling(spot: WordSpot): Promise<Misspelling | null> {
  try {
    const answer = await App.CheckSpelling(spot.word);
    return answer.misspelled ? { spot, suggestions: answer.suggestions } : null;
  } catch {
    return null;
  }
}

/** Puts the suggestion in the word's place as typing would, so the editor saves it and Undo takes it back. */
export function replaceWord(spot: WordSpot, suggestion: string): void {
  if (spot.kind === "editable") {
    const selection = window.getSelection();
    selection?.removeAllRanges();
    selection?.addRange(spot.range);
    document.execCommand("insertText", false, suggestion);
    return;
  }
  const { element, start, end } = spot;
  element.focus();
  element.setSelectionRange(start, end);
  if (!document.execCommand("insertText", false, suggestion)) {
    element.setRangeText(suggestion, start, end, "end");
    element.dispatchEvent(new Event("input", { bubbles: true }));
  }
}
