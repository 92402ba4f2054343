// Inline styles the editing commands cannot set directly (px font sizes,
// "inherit") are applied through a placeholder value, which is then swapped
// for the real one on the elements the command produced.

export type StyleKind = "color" | "backgroundColor" | "fontSize" | "fontFamily";

/** What each command is given, and how its output is recognised afterwards. */
export const PLACEHOLDER: Record<StyleKind, { command: string; value: string }> = {
  color: { command: "foreColor", value: "rgb(1, 2, 3)" },
  backgroundColor: { command: "hiliteColor", value: "rgb(3, 2, 1)" },
  fontSize: { command: "fontSize", value: "7" },
  fontFamily: { command: "fontName", value: "corvella-placeholder" },
};

function producedBy(el: HTMLElement, kind: StyleKind): boolean {
  if (el.tagName === "FONT") {
    if (kind === "color") return el.getAttribute("color")?.toLowerCase() === "#010203";
    if (kind === "fontSize") return el.getAttribute("size") === "7";
    if (kind === "fontFamily") return el.getAttribute("face") === PLACEHOLDER.fontFamily.value;
    return false;
  }
  // The attribute, not the parsed style: a parser may drop the engine's own size keywords.
  const style = (el.getAttribute("style") ?? "").replace(/\s/g, "").toLowerCase();
  if (kind === "fontSize") return /font-size:(-webkit-)?xxx-large/.test(style);
  if (kind === "fontFamily") return style.includes(PLACEHOLDER.fontFamily.value);
  const property = kind === "color" ? /(?:^|;)color:/ : /background-color:/;
  return property.test(style) && style.includes(PLACEHOLDER[kind].value.replace(/\s/g, ""));
}

/**
 * Gives the placeholder's elements the real value (as "span" elements) and
 * returns them. A coloured span at the end of its line gets a zero-width space
 * after it, so that typing goes on uncoloured.
 */
export function settlePlaceholder(root: HTMLElement, kind: StyleKind, value: string): HTMLElement[] {
  // The engine may also put the style on an inline element already there (a "b" around the selection).
  const found = Array.from(root.querySelectorAll<HTMLElement>("[style], font")).filter((el) => producedBy(el, kind));
  return found.map((el) => {
    let span = el;
    if (el.tagName === "FONT") {
      span = el.ownerDocument.createElement("span");
      span.append(...Array.from(el.childNodes));
      el.replaceWith(span);
    }
    span.style[kind] = value;
    if ((kind === "color" || kind === "backgroundColor") && !span.nextSibling) span.after("\u200b");
    return span;
  });
}

/** "#RRGGBB" as rgba with the alpha highlights are drawn with. */
export function highlightColor(hex: string, alpha = 0.4): string {
  const m = /^#?([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(hex.trim());
  if (!m) return hex;
  const [r, g, b] = [m[1], m[2], m[3]].map((part) => parseInt(part ?? "0", 16));
  return `rgba(${r}, ${g}, ${b}, ${alpha})`;
}
