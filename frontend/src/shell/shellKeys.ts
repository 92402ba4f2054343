// The shell's own shortcuts, run in the ordinary bubbling phase: the dashboard's
// capture-phase handler takes its keys first and stops the ones it owns.

export type ShellKeyAction = "close-reminder-alert" | "lock-now" | "new-note" | "toggle-palette";

type Key = Pick<KeyboardEvent, "key" | "ctrlKey" | "metaKey" | "shiftKey" | "altKey">;

const editableSelector = '[contenteditable=""], [contenteditable="true"], [contenteditable="plaintext-only"]';

/** An input, a text area or anything whose content is editable. */
export function isTextTarget(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  if (target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement) return true;
  // isContentEditable is the answer where it exists; the attribute walk covers DOMs without it.
  return target.isContentEditable === true || target.closest(editableSelector) !== null;
}

export function shellKeyAction(event: Key, inTextField: boolean): ShellKeyAction | null {
  if (event.key === "Escape") return "close-reminder-alert";
  if (!(event.ctrlKey || event.metaKey)) return null;
  const plain = !event.shiftKey && !event.altKey;
  // Outside text fields the dashboard answers Ctrl+N itself; the Cyrillic key is always the shell's.
  if (plain && (event.key === "т" || event.key === "Т")) return "new-note";
  if (plain && inTextField && (event.key === "n" || event.key === "N")) return "new-note";
  if (["k", "K", "л", "Л"].includes(event.key)) return "toggle-palette";
  if (plain && ["l", "L", "д", "Д"].includes(event.key)) return "lock-now";
  return null;
}
