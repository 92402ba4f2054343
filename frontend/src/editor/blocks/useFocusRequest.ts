import { useCallback, useLayoutEffect, useRef, type RefObject } from "react";
import { editableOf, focusAtEnd } from "./caret";
import type { Block } from "./model";

/** Focus a block once the edit that made or changed it has been drawn. */
export function useFocusRequest(root: RefObject<HTMLElement | null>, blocks: readonly Block[]) {
  const pending = useRef<string | null>(null);
  useLayoutEffect(() => {
    if (!pending.current) return;
    focusAtEnd(editableOf(root.current, pending.current));
    pending.current = null;
  }, [root, blocks]);
  return useCallback((id: string) => {
    pending.current = id;
  }, []);
}
