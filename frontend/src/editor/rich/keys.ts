// The editor's own keys, as a pure mapping from the key event.

export type KeyCommand = "tab" | "shiftTab" | "save" | "submit" | "checklist" | "orderedList" | "bulletList" | "strike" | "h1" | "h2" | "h3" | "insertImage" | "enter";

export interface KeyLike {
  key: string;
  code: string;
  ctrlKey: boolean;
  metaKey: boolean;
  shiftKey: boolean;
  altKey: boolean;
}

const digit = (e: KeyLike, n: string) => e.code === `Digit${n}` || e.code === `Numpad${n}` || e.key === n;

export function keyCommand(e: KeyLike): KeyCommand | null {
  const ctrl = e.ctrlKey || e.metaKey;
  // WebKitGTK reports Shift+Tab as key "Unidentified" on the Tab key's code.
  const tab = e.key === "Tab" || e.code === "Tab";
  if (tab && !ctrl && !e.altKey) return e.shiftKey ? "shiftTab" : "tab";
  if (!ctrl) return e.key === "Enter" && !e.shiftKey && !e.altKey ? "enter" : null;
  const letter = e.key.toLowerCase();
  if (e.key === "Enter") return "submit";
  if (e.altKey && !e.shiftKey) {
    if (digit(e, "1")) return "h1";
    if (digit(e, "2")) return "h2";
    if (digit(e, "3")) return "h3";
    return null;
  }
  if (e.shiftKey) {
    if (letter === "c" || e.code === "KeyC") return "checklist";
    if (letter === "x" || e.code === "KeyX") return "strike";
    if (letter === "i" || e.code === "KeyI") return "insertImage";
    if (digit(e, "7") || e.key === "&") return "orderedList";
    if (digit(e, "8") || e.key === "*") return "bulletList";
    return null;
  }
  return letter === "s" || e.code === "KeyS" ? "save" : null;
}
