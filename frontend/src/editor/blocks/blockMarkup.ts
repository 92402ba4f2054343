// Markup the block editor writes into a block's content.

export const CHECKBOX_MARKUP = '<input type="checkbox" style="accent-color:#f97316;margin-right:6px;">&nbsp;';

const tableStyle = "border-collapse:collapse;margin:8px 0;width:auto;";
const cellStyle = "border:1px solid rgba(255,255,255,0.25);padding:6px 10px;min-width:70px;";

export function blockTableMarkup(rows: number, cols: number): string {
  const cell = `<td style="${cellStyle}">&nbsp;</td>`;
  const row = `<tr>${cell.repeat(cols)}</tr>`;
  return `<table style="${tableStyle}"><tbody>${row.repeat(rows)}</tbody></table>`;
}

export const escapeLt = (text: string) => text.replace(/</g, "&lt;");

/** The link "Link Note" inserts: the selected text, or else the note's title. */
export function noteLinkMarkup(id: string, selectedText: string, title: string): string {
  const text = escapeLt(selectedText || title || "Untitled");
  return `<a href="/dashboard?note=${encodeURIComponent(id)}" style="color:#60a5fa;text-decoration:underline;">${text}</a>&nbsp;`;
}
