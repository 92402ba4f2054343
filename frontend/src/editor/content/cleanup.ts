// Tidying after Enter, Backspace or Delete: empty code blocks and empty styled
// spans left behind by the edit would otherwise trap the caret in their style.

const STYLED_SPAN = /(?:^|;)\s*(?:color|background-color|font-size)\s*:/i;
const textOf = (el: Element) => (el.textContent ?? "").replace(/\u200b/g, "");

/**
 * Replaces empty code blocks by an empty line and unwraps emptied coloured or
 * sized spans. Returns the empty line that should take the caret (the last one
 * made), or the root itself when only spans were cleaned, or null when nothing changed.
 */
export function cleanupAfterEdit(root: HTMLElement): HTMLElement | null {
  let caretLine: HTMLElement | null = null;
  let changed = false;
  for (const pre of Array.from(root.querySelectorAll("pre"))) {
    if (textOf(pre) !== "") continue;
    const line = root.ownerDocument.createElement("div");
    line.append(root.ownerDocument.createElement("br"));
    pre.replaceWith(line);
    caretLine = line;
  }
  for (const span of Array.from(root.querySelectorAll<HTMLElement>("span[style]"))) {
    if (!STYLED_SPAN.test(span.getAttribute("style") ?? "") || textOf(span) !== "" || span.querySelector("img, input, hr")) continue;
    span.replaceWith(...Array.from(span.childNodes).filter((child) => child.nodeName === "BR"));
    changed = true;
  }
  return caretLine ?? (changed ? root : null);
}
