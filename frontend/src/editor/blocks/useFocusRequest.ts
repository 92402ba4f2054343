import { useCallback, useLayoutEffect, useRef, type RefObject } from "react";
import { editableOf, focusAtEnd } from "./caret";
import type { Block } from "./model";

type Target = "text" | "grip";

/** Focus a block (its text, or its grip after a move from the keyboard) once the edit has been drawn. */
export function useFocusRequest(root: RefObject<HTMLElement | null>, blocks: readonly Block[]) {
  const pending = useRef<{ id: string; target: Target } | null>(null);
  useLayoutEffect(() => {
    const request = pending.current;
    if (!request) return;
    pending.current = null;
    if (request.target === "text") return focusAtEnd(editableOf(root.current, request.id));
    const rows = root.current?.querySelectorAll<HTMLElement>("[data-row-id]") ?? [];
    [...rows].find((row) => row.dataset.rowId === request.id)?.querySelector<HTMLElement>("[data-grip]")?.focus();
  }, [root, blocks]);
  return useCallback((id: string, target: Target = "text") => {
    pending.current = { id, target };
  }, []);
}
