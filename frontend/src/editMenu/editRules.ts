// Where the edit menu may open, where it sits, and what "Paste" leaves in a field.

export const MENU_WIDTH = 180;
export const MENU_HEIGHT = 210;
const EDGE = 8;

/** The pointer's place, moved so the whole menu stays 8 pixels inside the window. */
export function clampMenu(x: number, y: number, viewWidth: number, viewHeight: number): { left: number; top: number } {
  const clamp = (at: number, size: number, room: number) => Math.max(EDGE, Math.min(at, room - size - EDGE));
  return { left: clamp(x, MENU_WIDTH, viewWidth), top: clamp(y, MENU_HEIGHT, viewHeight) };
}

const nonTextInputs = new Set(["checkbox", "radio", "button", "submit", "reset", "range", "color", "file", "image"]);

export type EditTarget = { kind: "field"; element: HTMLInputElement | HTMLTextAreaElement } | { kind: "editable"; element: HTMLElement };

/** A text area, a text-like input, or the editing host of editable content; anything else keeps the default menu. */
export function editTargetOf(target: EventTarget | null): EditTarget | null {
  if (target instanceof HTMLTextAreaElement) return { kind: "field", element: target };
  if (target instanceof HTMLInputElement) return nonTextInputs.has(target.type) ? null : { kind: "field", element: target };
  if (!(target instanceof HTMLElement) || !target.isContentEditable) return null;
  let host: HTMLElement = target;
  while (host.parentElement?.isContentEditable) host = host.parentElement;
  return { kind: "editable", element: host };
}

/** The pasted text replaces the selected range (or goes in at the caret); the caret ends after it. */
export function pasteInto(value: string, start: number | null, end: number | null, text: string): { value: string; caret: number } {
  const from = Math.min(start ?? value.length, value.length);
  const to = Math.max(from, Math.min(end ?? from, value.length));
  return { value: value.slice(0, from) + text + value.slice(to), caret: from + text.length };
}

const wordChar = /[\p{L}\p{M}\p{N}'’]/u;

/** The word that touches `offset` in `text` (letters, digits and inner apostrophes), or null between words. */
export function wordAt(text: string, offset: number): { word: string; start: number; end: number } | null {
  let start = Math.max(0, Math.min(offset, text.length));
  let end = start;
  while (start > 0 && wordChar.test(text[start - 1] ?? "")) start--;
  while (end < text.length && wordChar.test(text[end] ?? "")) end++;
  while (start < end && /['’]/.test(text[start] ?? "")) start++;
  while (end > start && /['’]/.test(text[end - 1] ?? "")) end--;
  const word = text.slice(start, end);
  return /\p{L}/u.test(word) ? { word, start, end } : null;
}
