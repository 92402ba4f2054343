import { useState } from "react";
import { GRID_SIZE, gridLabel, moveGridCell, type GridCell } from "./tableGrid";

const cells = Array.from({ length: GRID_SIZE * GRID_SIZE }, (_, i) => ({ rows: Math.floor(i / GRID_SIZE) + 1, cols: (i % GRID_SIZE) + 1 }));

/** Pick a table size by hovering (or arrow keys) and clicking (or Enter). */
export function TableGridPopup({ onPick }: { onPick(size: GridCell): void }) {
  const [hover, setHover] = useState<GridCell | null>(null);
  return (
    <div className="flex flex-col gap-2">
      <div className="text-center text-xs text-white/70" data-testid="table-grid-label" aria-live="polite">
        {gridLabel(hover)}
      </div>
      <div
        role="grid"
        aria-label="Insert Table"
        tabIndex={0}
        autoFocus
        className="grid grid-cols-10 gap-0.5 rounded focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary"
        onMouseLeave={() => setHover(null)}
        onKeyDown={(event) => {
          if (event.key === "Enter" && hover) {
            event.preventDefault();
            onPick(hover);
            return;
          }
          const next = moveGridCell(hover, event.key);
          if (next) {
            event.preventDefault();
            setHover(next);
          }
        }}
      >
        {cells.map((cell) => {
          const lit = hover !== null && cell.rows <= hover.rows && cell.cols <= hover.cols;
          return (
            <div
              key={`${cell.rows}-${cell.cols}`}
              data-testid={`table-cell-${cell.rows}-${cell.cols}`}
              onMouseEnter={() => setHover(cell)}
              onMouseDown={(e) => e.preventDefault()}
              onClick={() => onPick(cell)}
              className={`h-4 w-4 cursor-pointer rounded-sm border ${lit ? "border-primary bg-primary/40" : "border-white/20 bg-white/5"}`}
            />
          );
        })}
      </div>
    </div>
  );
}
