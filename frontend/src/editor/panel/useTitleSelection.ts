import { useEffect, useRef, useState, type RefObject } from "react";
import { dispatchUiEvent } from "../../shell";
import type { ToolbarAction, ToolbarItemId } from "../toolbar/types";
import { titleCommand } from "./titleCommands";

const stateItems = ["bold", "italic", "underline"] as const;

function activeItems(): Set<ToolbarItemId> {
  const active = new Set<ToolbarItemId>();
  for (const item of stateItems) {
    try {
      if (document.queryCommandState(item)) active.add(item);
    } catch {
      // Command states are a courtesy; a web view without them shows none.
    }
  }
  return active;
}

/**
 * Follows a selection inside the title for the selection toolbar and runs the
 * toolbar's choices on it. The toolbar stays while the focus is in the title
 * or in the toolbar: React focus events also arrive from portalled popups.
 */
export function useTitleSelection(title: RefObject<HTMLElement | null>) {
  const [anchor, setAnchor] = useState<DOMRect | null>(null);
  const [active, setActive] = useState<ReadonlySet<ToolbarItemId>>(new Set());
  const saved = useRef<Range | null>(null);
  const leaving = useRef<ReturnType<typeof setTimeout> | null>(null);

  useEffect(() => {
    const onSelection = () => {
      const selection = window.getSelection();
      const node = title.current;
      if (!selection || selection.rangeCount === 0 || !node || !node.contains(selection.anchorNode)) return;
      if (selection.isCollapsed) {
        setAnchor(null);
        return;
      }
      const range = selection.getRangeAt(0);
      saved.current = range.cloneRange();
      setAnchor(range.getBoundingClientRect());
      setActive(activeItems());
    };
    document.addEventListener("selectionchange", onSelection);
    return () => {
      document.removeEventListener("selectionchange", onSelection);
      if (leaving.current !== null) clearTimeout(leaving.current);
    };
  }, [title]);

  const run = (action: ToolbarAction) => {
    const range = saved.current;
    const selection = window.getSelection();
    if (!range || !selection) return;
    title.current?.focus();
    selection.removeAllRanges();
    selection.addRange(range);
    if (action.id === "createTask") {
      const text = range.toString().trim();
      if (text) dispatchUiEvent("corvella:create-task-from-selection", { text });
      return;
    }
    const command = titleCommand(action);
    if (!command) return;
    document.execCommand("styleWithCSS", false, String(command.styled === true));
    document.execCommand(command.command, false, command.value);
    setActive(activeItems());
  };

  return {
    anchor,
    active,
    run,
    dismiss: () => {
      setAnchor(null);
      title.current?.focus();
    },
    /** For the element around the title and the toolbar. */
    focusWithin: {
      onFocus: () => {
        if (leaving.current !== null) clearTimeout(leaving.current);
        leaving.current = null;
      },
      // The next focus may be inside the toolbar; decide once it has landed.
      onBlur: () => {
        leaving.current = setTimeout(() => setAnchor(null), 0);
      },
    },
  };
}
