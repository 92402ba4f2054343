// Follows the selection in the editable area: the range to put back after the
// toolbar took the focus, the toolbar's anchor and active items, and the table
// cell holding the caret. Layout is read only for a real selection or a new cell.
import { useCallback, useEffect, useRef, useState } from "react";
import type { ToolbarItemId } from "../toolbar";
import { activeItems, commandState } from "../toolbar";
import { rangeIn } from "./selection";

export interface TableCaret {
  cell: HTMLTableCellElement;
  /** The table's top edge within the editor's frame. */
  top: number;
}

const TOOLBAR = '[data-testid="selection-toolbar"]';

export function useSelectionWatch(root: React.RefObject<HTMLElement | null>, frame: React.RefObject<HTMLElement | null>) {
  const saved = useRef<Range | null>(null);
  const [anchor, setAnchor] = useState<DOMRect | null>(null);
  const [active, setActive] = useState<ReadonlySet<ToolbarItemId>>(() => new Set());
  const [table, setTable] = useState<TableCaret | null>(null);
  /** Set before selecting a search match: that selection is for reading, not for formatting. */
  const quiet = useRef(false);

  const refresh = useCallback(() => {
    const area = root.current;
    const range = rangeIn(area);
    // A selection elsewhere (a toolbar field, another pane) leaves everything as it was.
    if (!area || !range) return;
    saved.current = range.cloneRange();
    const start = range.startContainer;
    const cell = (start.nodeType === 1 ? (start as Element) : start.parentElement)?.closest<HTMLTableCellElement>("td, th") ?? null;
    setTable((was) => {
      if (!cell || !area.contains(cell)) return null;
      if (was?.cell === cell) return was;
      const top = (cell.closest("table")?.getBoundingClientRect().top ?? 0) - (frame.current?.getBoundingClientRect().top ?? 0);
      return { cell, top };
    });
    if (range.collapsed || quiet.current) {
      quiet.current = false;
      return setAnchor(null);
    }
    setAnchor(range.getBoundingClientRect());
    setActive(activeItems(area, start, commandState));
  }, [root, frame]);

  useEffect(() => {
    const pressed = (event: PointerEvent) => {
      const target = event.target as Element | null;
      if (root.current?.contains(target) || target?.closest?.(TOOLBAR)) return;
      setAnchor(null);
    };
    document.addEventListener("selectionchange", refresh);
    document.addEventListener("pointerdown", pressed, true);
    return () => {
      document.removeEventListener("selectionchange", refresh);
      document.removeEventListener("pointerdown", pressed, true);
    };
  }, [refresh, root]);

  const hideToolbar = useCallback(() => setAnchor(null), []);
  return { saved, quiet, anchor, active, table, refresh, hideToolbar };
}
