// What the capture form stores: the text without white space at either end; nothing when that is empty.
export function captureText(text: string): string | null {
  const trimmed = text.trim();
  return trimmed ? trimmed : null;
}

/** Enter saves, Shift+Enter breaks the line, Escape cancels. */
export function captureKey(event: { key: string; shiftKey: boolean }): "save" | "cancel" | null {
  if (event.key === "Enter" && !event.shiftKey) return "save";
  if (event.key === "Escape") return "cancel";
  return null;
}
