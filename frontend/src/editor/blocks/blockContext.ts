import { createContext, useContext } from "react";
import type { DropSide } from "./move";

/** What every block row may ask of the editor. */
export interface BlockActions {
  focusedId: string | null;
  drag: { draggedId: string | null; over: { id: string; side: DropSide } | null };
  onInput(id: string, html: string): void;
  onKeyDown(id: string, event: React.KeyboardEvent<HTMLElement>): void;
  onFocusChange(id: string | null): void;
  addBelow(id: string): void;
  remove(id: string): void;
  /** The grip's arrow keys step the block among its siblings. */
  moveStep(id: string, step: -1 | 1): void;
  startDrag(id: string): void;
  dragOver(id: string, side: DropSide): void;
  drop(id: string, side: DropSide): void;
  endDrag(): void;
}

export const BlockActionsContext = createContext<BlockActions | null>(null);

export function useBlockActions(): BlockActions {
  const actions = useContext(BlockActionsContext);
  if (!actions) throw new Error("Block rows must be drawn inside the block editor");
  return actions;
}
