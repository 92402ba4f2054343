// What the columns and cards of the view share, so they need not pass it down by hand.
import { createContext, useContext } from "react";
import type { TasksState } from "./useTasks";

export interface BoardUi {
  tasks: TasksState;
  today: string;
  ctrlHeld: boolean;
  renamingId: string | null;
  setRenamingId(id: string | null): void;
  menuCardId: string | null;
  openMenu(cardId: string, x: number, y: number): void;
  openTask(cardId: string): void;
  /** The zoom as a factor, for drawing a dragged clone at the board's size. */
  scale: number;
}

export const BoardContext = createContext<BoardUi | null>(null);

export function useBoardUi(): BoardUi {
  const ui = useContext(BoardContext);
  if (!ui) throw new Error("useBoardUi outside the boards view");
  return ui;
}
