// Table markup and the row/column commands, over the DOM of the editable area.
import { EMPTY_LINE, escapeText } from "./markup";

export const TABLE_CLASS = "border-collapse my-4 w-full";
export const CELL_CLASS = "p-2 min-w-[50px]";
export const tableBorder = (color: string) => `1px solid color-mix(in srgb, ${color} 50%, transparent)`;
const styleOf = (color: string) => `border: ${tableBorder(color)};`;

function tableOf(cellTexts: readonly (readonly string[])[], color: string): string {
  const style = styleOf(color.replace(/[";<>]/g, ""));
  const cell = (text: string) => `<td class="${CELL_CLASS}" style="${style}">${text.trim() ? escapeText(text.trim()) : "&nbsp;"}</td>`;
  const rows = cellTexts.map((row) => `<tr>${row.map(cell).join("")}</tr>`).join("");
  return `<table class="${TABLE_CLASS}" style="${style}"><tbody>${rows}</tbody></table>${EMPTY_LINE}`;
}

/** A new empty table; `color` is the text colour at the caret, or "currentColor". */
export function tableMarkup(rows: number, cols: number, color = "currentColor"): string {
  const empty = Array.from({ length: rows }, () => Array.from({ length: cols }, () => ""));
  return tableOf(empty, color);
}

/** A table of plain texts, one cell per source cell (pasting from a spreadsheet or a page). */
export function tableFromTexts(rows: readonly (readonly string[])[], color = "currentColor"): string {
  return tableOf(rows, color);
}

/** The cell texts of the first table in some HTML, or null when it has none. */
export function tableTexts(html: string): string[][] | null {
  if (!/<table\b/i.test(html)) return null;
  const table = new DOMParser().parseFromString(html, "text/html").querySelector("table");
  if (!table) return null;
  return Array.from(table.rows, (row) => Array.from(row.cells, (cell) => (cell.textContent ?? "").trim()));
}

function newCellLike(cell: HTMLTableCellElement): HTMLTableCellElement {
  const made = cell.ownerDocument.createElement("td");
  made.className = CELL_CLASS;
  made.style.border = cell.style.border || tableBorder("currentColor");
  made.innerHTML = "&nbsp;";
  return made;
}

const tableOfCell = (cell: HTMLTableCellElement) => cell.closest("table");

export type TableCommand = "rowAbove" | "rowBelow" | "deleteRow" | "colLeft" | "colRight" | "deleteCol" | "deleteTable";

/**
 * Carries a table menu command out at the cell holding the caret. Returns the
 * cell the caret should go to, or null when the table is gone.
 */
export function runTableCommand(cell: HTMLTableCellElement, command: TableCommand): HTMLTableCellElement | null {
  const table = tableOfCell(cell);
  const row = cell.parentElement as HTMLTableRowElement | null;
  if (!table || !row) return null;
  const index = cell.cellIndex;
  const removeTable = () => (table.remove(), null);
  switch (command) {
    case "rowAbove":
    case "rowBelow": {
      const added = cell.ownerDocument.createElement("tr");
      for (let i = 0; i < row.cells.length; i++) added.append(newCellLike(cell));
      if (command === "rowAbove") row.before(added);
      else row.after(added);
      return added.cells[index] ?? null;
    }
    case "deleteRow": {
      if (table.rows.length <= 1) return removeTable();
      const next = (row.nextElementSibling ?? row.previousElementSibling) as HTMLTableRowElement | null;
      row.remove();
      return next?.cells[Math.min(index, next.cells.length - 1)] ?? null;
    }
    case "colLeft":
    case "colRight": {
      for (const each of Array.from(table.rows)) {
        const at = each.cells[Math.min(index, each.cells.length - 1)];
        const added = newCellLike(cell);
        if (!at) each.append(added);
        else if (command === "colLeft") at.before(added);
        else at.after(added);
      }
      return row.cells[command === "colLeft" ? index : index + 1] ?? null;
    }
    case "deleteCol": {
      if ((table.rows[0]?.cells.length ?? 0) <= 1) return removeTable();
      for (const each of Array.from(table.rows)) each.cells[index]?.remove();
      return row.cells[Math.min(index, row.cells.length - 1)] ?? null;
    }
    case "deleteTable":
      return removeTable();
  }
}

export const RESIZE_EDGE_PX = 10;

/** Whether the pointer is close enough to a cell's right edge to resize its column. */
export function nearRightEdge(cellRight: number, pointerX: number): boolean {
  return pointerX <= cellRight && cellRight - pointerX <= RESIZE_EDGE_PX;
}

/** A resized cell keeps its width; its table then lays out by the widths given. */
export function setCellWidth(cell: HTMLTableCellElement, width: number): void {
  cell.style.width = `${Math.max(0, Math.round(width))}px`;
  const table = tableOfCell(cell);
  if (!table) return;
  table.style.width = "auto";
  table.style.tableLayout = "fixed";
}

/**
 * Typing into an empty cell leaves the cell's placeholder space beside the
 * typed text. Once the cell holds text of its own the placeholder goes.
 * `text` holds the caret at `offset`; returns the caret's offset afterwards,
 * or null when nothing changed.
 */
export function settleCellPlaceholder(text: Text, offset: number): number | null {
  const cell = text.parentElement?.closest("td, th");
  if (!cell || (cell.textContent ?? "").replace(/\u00a0/g, "").trim() === "") return null;
  if (cell.firstChild === text && text.data.startsWith("\u00a0") && offset > 0) {
    text.deleteData(0, 1);
    return offset - 1;
  }
  if (cell.lastChild === text && text.data.endsWith("\u00a0") && offset < text.data.length) {
    text.deleteData(text.data.length - 1, 1);
    return offset;
  }
  return null;
}
