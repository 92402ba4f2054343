import { useCallback, useRef, useState } from "react";
import toast from "react-hot-toast";
import type { BoardRow } from "../data";
import { insertBoard, removeBoard, selectBoards, updateBoardRow } from "./boardStore";
import { singleFlight } from "./singleFlight";

export const DEFAULT_BOARD_NAME = "My Board";

/** The board list (oldest first) and the current board; each start begins with the oldest. */
export function useBoards() {
  const [boards, setBoards] = useState<BoardRow[]>([]);
  const [currentBoardId, setCurrentBoardId] = useState<string | null>(null);
  const flight = useRef(singleFlight<"boards", void>());

  const fetchBoards = useCallback(
    () =>
      flight.current("boards", async () => {
        const { data, error } = await selectBoards();
        if (error) return console.error("Error fetching boards:", error.message);
        if (data && data.length > 0) {
          setBoards(data);
          // A current board that another machine's changes took away counts as none.
          setCurrentBoardId((current) => (current && data.some((b) => b.id === current) ? current : data[0]!.id));
          return;
        }
        const created = await insertBoard(DEFAULT_BOARD_NAME);
        if (created.error || !created.data) return console.error("Error creating the default board:", created.error?.message);
        const board = created.data;
        setBoards([board]);
        setCurrentBoardId(board.id);
      }),
    [],
  );

  const createBoard = async (name: string) => {
    const { data, error } = await insertBoard(name);
    if (error || !data) return void toast.error("Error creating board");
    setBoards((list) => [...list, data]);
    setCurrentBoardId(data.id);
    toast.success("Board created");
  };

  const updateBoard = async (id: string, name: string): Promise<boolean> => {
    const trimmed = name.trim();
    const { error } = await updateBoardRow(id, { name: trimmed });
    if (error) {
      toast.error("Error updating board");
      return false;
    }
    setBoards((list) => list.map((b) => (b.id === id ? { ...b, name: trimmed } : b)));
    toast.success("Board renamed");
    return true;
  };

  const updateBoardIcon = async (id: string, icon: string | null) => {
    const { error } = await updateBoardRow(id, { icon });
    if (error) return void toast.error("Error updating board icon");
    setBoards((list) => list.map((b) => (b.id === id ? { ...b, icon } : b)));
  };

  const deleteBoard = async (id: string): Promise<boolean> => {
    if (!(await removeBoard(id))) {
      toast.error("Error deleting board");
      return false;
    }
    const rest = boards.filter((b) => b.id !== id);
    setBoards(rest);
    if (currentBoardId === id) setCurrentBoardId(rest[0]?.id ?? null);
    toast.success("Board deleted");
    return true;
  };

  return { boards, currentBoardId, setCurrentBoardId, fetchBoards, createBoard, updateBoard, updateBoardIcon, deleteBoard };
}

export type BoardsState = ReturnType<typeof useBoards>;
