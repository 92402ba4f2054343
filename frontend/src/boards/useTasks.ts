import { useEffect } from "react";
import { useBoards } from "./useBoards";
import { useCards } from "./useCards";
import { useColumns } from "./useColumns";
import { boardQueue } from "./moveQueue";

/**
 * Boards, columns and cards load in a chain: the boards when mounted, the
 * columns whenever the current board changes (refreshing the board list too),
 * and the cards whenever the column list changes.
 */
export function useTasks() {
  const boards = useBoards();
  const boardId = boards.currentBoardId;
  const queue = () => boardQueue(boardId ?? "");
  const columns = useColumns(boardId, queue);
  const cards = useCards(columns.columns, queue);

  const { fetchBoards } = boards;
  const { fetchColumns } = columns;
  useEffect(() => {
    void fetchBoards();
    void fetchColumns(boardId);
  }, [boardId, fetchBoards, fetchColumns]);

  const columnIds = columns.columns.map((c) => c.id).join(",");
  const { fetchTasks } = cards;
  useEffect(() => {
    if (columnIds === "") return;
    void fetchTasks();
    // fetchTasks changes with every render; the ids are what matter.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [columnIds]);

  const loading = !columns.settled && columns.columns.length === 0 && cards.cards.length === 0;
  return { ...boards, ...columns, ...cards, loading };
}

export type TasksState = ReturnType<typeof useTasks>;
