// The pieces of markup the rich-text editor writes. Their class names belong to
// the UI's style sheet and are stored unchanged, so they are spelled out once here.

export const DIVIDER = '<hr class="my-4 border-t-4 border-gray-600">';
export const EMPTY_LINE = "<p><br></p>";
export const DEFAULT_CHECK_COLOR = "#a855f7";
export const IMAGE_STYLE = "max-width:100%;border-radius:8px;";
export const NOTE_LINK_PREFIX = "/dashboard?note=";

export function escapeText(text: string): string {
  return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
}

export function escapeAttr(text: string): string {
  return escapeText(text).replace(/"/g, "&quot;");
}

/** An image as stored: the attachment path, or the data URL when saving failed. */
export function imageMarkup(src: string): string {
  return `<img src="${escapeAttr(src)}" style="${IMAGE_STYLE}"><br>`;
}

export function noteLinkMarkup(id: string, title: string): string {
  return `<a href="${NOTE_LINK_PREFIX}${escapeAttr(id)}">${escapeText(title || "Untitled")}</a>`;
}

export const columnSectionStyle = (n: number) =>
  `display: grid; grid-template-columns: repeat(${n}, minmax(0, 1fr)); gap: 1rem; align-items: start; margin: 1rem 0;`;
export const COLUMN_STYLE = "min-width: 0; padding: 0.5rem;";

export function columnsMarkup(n: number): string {
  const column = `<article class="note-col" style="${COLUMN_STYLE}">${EMPTY_LINE}</article>`;
  return `<section class="note-columns" style="${columnSectionStyle(n)}">${column.repeat(n)}</section>${EMPTY_LINE}`;
}

/** Puts the copied markup in the wrapper our own paste recognises. */
export function copyWrapper(html: string): string {
  return `<div data-corvella-copy="1">${html}</div>`;
}
