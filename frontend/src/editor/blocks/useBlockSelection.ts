import { useCallback, useEffect, useRef, useState, type RefObject } from "react";
import type { ToolbarItemId } from "../toolbar";
import { activeItems, commandState } from "../toolbar";

interface Shown {
  anchor: DOMRect;
  active: Set<ToolbarItemId>;
}

const insideToolbar = () => document.activeElement?.closest('[data-testid="selection-toolbar"]') != null;

/**
 * Follows the selection inside the editor: where the toolbar goes and what it
 * shows active. The range is kept, because the toolbar's popups take focus.
 */
export function useBlockSelection(root: RefObject<HTMLElement | null>) {
  const [shown, setShown] = useState<Shown | null>(null);
  const saved = useRef<Range | null>(null);
  // After Escape the toolbar stays away until the selection itself changes.
  const dismissed = useRef<Range | null>(null);

  useEffect(() => {
    const onChange = () => {
      const selection = document.getSelection();
      const range = selection && selection.rangeCount > 0 ? selection.getRangeAt(0) : null;
      const editor = root.current;
      if (!editor || !range || range.collapsed || !editor.contains(range.commonAncestorContainer)) {
        if (!insideToolbar()) setShown(null);
        return;
      }
      if (dismissed.current && sameRange(dismissed.current, range)) return;
      dismissed.current = null;
      saved.current = range.cloneRange();
      setShown({ anchor: range.getBoundingClientRect(), active: activeItems(editor, range.startContainer, commandState) });
    };
    // Scrolling the note moves the selection; the toolbar follows it.
    const onScroll = (event: Event) => {
      if (event.target instanceof Element && event.target.closest('[data-testid="selection-toolbar"]')) return;
      const range = saved.current;
      if (range) setShown((was) => was && { ...was, anchor: range.getBoundingClientRect() });
    };
    document.addEventListener("selectionchange", onChange);
    window.addEventListener("scroll", onScroll, true);
    return () => {
      document.removeEventListener("selectionchange", onChange);
      window.removeEventListener("scroll", onScroll, true);
    };
  }, [root]);

  /** Puts the kept selection back into its block, focused, and returns that block's id. */
  const restore = useCallback((): string | null => {
    const range = saved.current;
    const start = range?.startContainer;
    const block = (start instanceof Element ? start : start?.parentElement)?.closest<HTMLElement>("[data-block-id]");
    if (!range || !block) return null;
    block.focus();
    const selection = document.getSelection();
    selection?.removeAllRanges();
    selection?.addRange(range);
    return block.dataset.blockId ?? null;
  }, []);

  /** Escape: the toolbar goes, and the focus comes back to the selected text when the toolbar had it. */
  const dismiss = useCallback(() => {
    dismissed.current = saved.current;
    const giveBack = insideToolbar();
    setShown(null);
    if (giveBack) restore();
  }, [restore]);
  return { shown, saved, restore, dismiss };
}

function sameRange(a: Range, b: Range): boolean {
  return a.startContainer === b.startContainer && a.startOffset === b.startOffset && a.endContainer === b.endContainer && a.endOffset === b.endOffset;
}
