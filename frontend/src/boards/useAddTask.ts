import { useEffect, useState } from "react";
import type { BoardRow, ColumnRow } from "../data";
import { selectBoards, selectColumns } from "./boardStore";

/** The boards (oldest first) and the chosen board's columns, the first of each preselected. */
export function useBoardChoice() {
  const [boards, setBoards] = useState<BoardRow[]>([]);
  const [boardId, setBoardId] = useState("");
  const [columns, setColumns] = useState<ColumnRow[]>([]);
  const [columnId, setColumnId] = useState("");
  useEffect(() => {
    void selectBoards().then(({ data }) => {
      setBoards(data ?? []);
      setBoardId(data?.[0]?.id ?? "");
    });
  }, []);
  useEffect(() => {
    if (!boardId) return;
    let live = true;
    void selectColumns(boardId).then(({ data }) => {
      if (!live) return;
      setColumns(data ?? []);
      setColumnId(data?.[0]?.id ?? "");
    });
    return () => {
      live = false;
    };
  }, [boardId]);
  return { boards, boardId, setBoardId, columns, columnId, setColumnId };
}
