// Dragging the right edge of a table cell sets its width.
import { useCallback, useRef } from "react";
import { nearRightEdge, setCellWidth } from "../content";

const cellAt = (target: EventTarget | null, root: HTMLElement) => {
  const cell = (target as Element | null)?.closest?.("td, th") as HTMLTableCellElement | null;
  return cell && root.contains(cell) ? cell : null;
};

/** Handlers for the editable area itself (the event's current target). */
export function useColumnResize(onResized: () => void) {
  const edgeCell = useRef<HTMLTableCellElement | null>(null);

  const onMouseMove = useCallback(
    (event: React.MouseEvent) => {
      const area = event.currentTarget as HTMLElement;
      const cell = cellAt(event.target, area);
      const near = cell !== null && nearRightEdge(cell.getBoundingClientRect().right, event.clientX);
      edgeCell.current = near ? cell : null;
      area.style.cursor = near ? "col-resize" : "";
    },
    [],
  );

  const onMouseDown = useCallback(
    (event: React.MouseEvent) => {
      const cell = edgeCell.current;
      if (!cell || event.button !== 0) return;
      event.preventDefault();
      const startX = event.clientX;
      const startWidth = cell.getBoundingClientRect().width;
      const move = (e: MouseEvent) => setCellWidth(cell, startWidth + e.clientX - startX);
      const up = () => {
        document.removeEventListener("mousemove", move);
        document.removeEventListener("mouseup", up);
        onResized();
      };
      document.addEventListener("mousemove", move);
      document.addEventListener("mouseup", up);
    },
    [onResized],
  );

  return { onMouseMove, onMouseDown };
}
