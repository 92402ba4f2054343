// What a paste inserts, decided from the clipboard's HTML and plain text.
import { sanitizeMarkup } from "../../services/markup";
import { escapeText } from "./markup";
import { tableFromTexts, tableTexts } from "./tables";

export type PastePlan =
  /** Our own copy: its markup goes in as it was. */
  | { kind: "copy"; html: string }
  /** A table from elsewhere, rebuilt as plain texts in the editor's table style. */
  | { kind: "table"; html: string }
  | { kind: "text"; html: string };

export function plainTextMarkup(text: string): string {
  return escapeText(text).replace(/\r\n|\r|\n/g, "<br>");
}

/**
 * The copy marker is only a claim any page can make, so the copied markup is
 * still sanitised: it goes into the live page, where handlers would run.
 */
export function planPaste(html: string, text: string, tableColor = "currentColor"): PastePlan | null {
  if (html.includes("data-corvella-copy")) {
    const wrapper = new DOMParser().parseFromString(html, "text/html").querySelector('[data-corvella-copy="1"]');
    if (wrapper) {
      const inner = sanitizeMarkup(wrapper.innerHTML);
      return inner ? { kind: "copy", html: inner } : null;
    }
  }
  const cells = html ? tableTexts(html) : null;
  if (cells && cells.length > 0) return { kind: "table", html: tableFromTexts(cells, tableColor) };
  return text ? { kind: "text", html: plainTextMarkup(text) } : null;
}

/** The extension an image file is stored under: its name's, else its type's subtype, else png. */
export function imageExtension(name: string, type: string): string {
  const fromName = /\.([a-z0-9]+)$/i.exec(name)?.[1];
  if (fromName) return fromName.toLowerCase();
  const subtype = /^image\/([a-z0-9.+-]+)$/i.exec(type)?.[1];
  return subtype ? subtype.toLowerCase() : "png";
}
