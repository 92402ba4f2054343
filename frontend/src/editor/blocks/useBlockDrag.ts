import { useCallback, useRef, useState } from "react";
import { moveBlock, type DropSide } from "./move";
import type { Block } from "./model";

interface DragState {
  draggedId: string | null;
  over: { id: string; side: DropSide } | null;
}

const idle: DragState = { draggedId: null, over: null };

/** Which block is being dragged and where it would land; a drop applies the move. */
export function useBlockDrag(apply: (edit: (blocks: Block[]) => Block[]) => void) {
  const [state, setState] = useState<DragState>(idle);
  const dragged = useRef<string | null>(null);
  const start = useCallback((id: string) => {
    dragged.current = id;
    setState({ draggedId: id, over: null });
  }, []);
  const over = useCallback((id: string, side: DropSide) => {
    setState((s) => (s.over?.id === id && s.over.side === side ? s : { ...s, over: { id, side } }));
  }, []);
  const end = useCallback(() => {
    dragged.current = null;
    setState(idle);
  }, []);
  const drop = useCallback(
    (id: string, side: DropSide) => {
      const moving = dragged.current;
      end();
      if (moving) apply((blocks) => moveBlock(blocks, moving, id, side));
    },
    [apply, end],
  );
  return { state, start, over, drop, end };
}
