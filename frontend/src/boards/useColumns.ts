import { useCallback, useRef, useState } from "react";
import toast from "react-hot-toast";
import type { ColumnRow } from "../data";
import { insertColumn, insertDefaultColumns, removeColumn, selectBoardId, selectColumns, updateColumnRow, writeColumnPositions, type ColumnChanges } from "./boardStore";
import { DEFAULT_COLUMN_EMOJI, nextColumnPosition } from "./columnRules";
import { singleFlight } from "./singleFlight";
import type { MoveQueue } from "./moveQueue";

/** Load failures are only logged. */
function logged(what: string, message: string): null {
  console.error(what, message);
  return null;
}

const sorted = (list: readonly ColumnRow[]) => [...list].sort((a, b) => a.position - b.position);

/** The current board's columns, by position. */
export function useColumns(boardId: string | null, queue: () => MoveQueue) {
  const [columns, setColumns] = useState<ColumnRow[]>([]);
  /** The first load has finished, with or without columns. */
  const [settled, setSettled] = useState(false);
  const shownBoard = useRef<string | null>(null);
  const flight = useRef(singleFlight<string, ColumnRow[] | null>());

  const fetchColumns = useCallback(async (id: string | null) => {
    shownBoard.current = id;
    if (!id) return setColumns([]); // the board list is still loading
    const rows = await flight.current(id, async () => {
      const { data, error } = await selectColumns(id);
      if (error) return logged("Error fetching columns:", error.message);
      if (data && data.length > 0) return data;
      // A board gone meanwhile (taken by a sync pass) gets no columns.
      const stored = await selectBoardId(id);
      if (stored.error) return logged("Error fetching columns:", stored.error.message);
      if (!stored.data) return [];
      const made = await insertDefaultColumns(id);
      if (made.error) return logged("Error creating default columns:", made.error.message);
      return made.data ?? [];
    });
    // A switch while this was loading wins.
    if (rows && shownBoard.current === id) setColumns(sorted(rows));
    setSettled(true);
  }, []);

  const createColumn = async (name: string, emoji = DEFAULT_COLUMN_EMOJI) => {
    const trimmed = name.trim();
    if (!trimmed || !boardId) return;
    const { data, error } = await insertColumn(boardId, trimmed, emoji || DEFAULT_COLUMN_EMOJI, nextColumnPosition(columns));
    if (error || !data) return void toast.error("Error creating column");
    setColumns((list) => sorted([...list, data]));
    toast.success("Column successfully added");
  };

  const updateColumn = async (id: string, changes: ColumnChanges) => {
    const { error } = await updateColumnRow(id, changes);
    if (error) return void toast.error("Error updating column");
    setColumns((list) => sorted(list.map((c) => (c.id === id ? { ...c, ...changes } : c))));
  };

  const deleteColumn = async (id: string): Promise<boolean> => {
    if (!(await removeColumn(id))) {
      toast.error("Error deleting column");
      return false;
    }
    setColumns((list) => list.filter((c) => c.id !== id));
    toast.success("Column deleted");
    return true;
  };

  /** The new order shows at once and stays even when a write fails. */
  const updateColumnPositions = async (list: readonly { id: string; position: number }[]) => {
    const at = new Map(list.map((c) => [c.id, c.position]));
    setColumns((cols) => sorted(cols.map((c) => ({ ...c, position: at.get(c.id) ?? c.position }))));
    const ok = await queue().run(() => writeColumnPositions(list));
    if (!ok) toast.error("Error updating column positions");
  };

  return { columns, settled, fetchColumns, createColumn, updateColumn, deleteColumn, updateColumnPositions };
}

export type ColumnsState = ReturnType<typeof useColumns>;
