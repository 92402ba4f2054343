export const GRID_SIZE = 10;

export interface GridCell {
  rows: number;
  cols: number;
}

export const gridLabel = (hover: GridCell | null) => (hover ? `${hover.rows} x ${hover.cols}` : "Insert Table");

/** Arrow keys move the highlighted corner inside the 10 by 10 grid. */
export function moveGridCell(cell: GridCell | null, key: string): GridCell | null {
  const from = cell ?? { rows: 1, cols: 1 };
  const clamp = (n: number) => Math.max(1, Math.min(GRID_SIZE, n));
  switch (key) {
    case "ArrowRight":
      return cell ? { ...from, cols: clamp(from.cols + 1) } : from;
    case "ArrowLeft":
      return { ...from, cols: clamp(from.cols - 1) };
    case "ArrowDown":
      return cell ? { ...from, rows: clamp(from.rows + 1) } : from;
    case "ArrowUp":
      return { ...from, rows: clamp(from.rows - 1) };
    default:
      return null;
  }
}
