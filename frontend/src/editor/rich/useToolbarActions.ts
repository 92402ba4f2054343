// The toolbar's and the table menu's choices, carried out where the selection was.
import { runTableCommand, type TableCommand } from "../content";
import type { ToolbarAction } from "../toolbar";
import { insertImageAtCaret } from "./images";
import { runAction } from "./runAction";
import { caretInto, restoreSelection } from "./selection";
import type { useSelectionWatch } from "./useSelectionWatch";

interface Parts {
  root: React.RefObject<HTMLDivElement | null>;
  watch: ReturnType<typeof useSelectionWatch>;
  run(change: () => boolean | void): void;
  /** Reports a change that arrived later (an inserted image). */
  emit(): void;
  requestLinkMode?: ((selectedText: string) => void) | undefined;
}

export function useToolbarActions({ root, watch, run, emit, requestLinkMode }: Parts) {
  const onAction = (action: ToolbarAction) => {
    const area = root.current;
    if (!area) return;
    restoreSelection(area, watch.saved.current);
    run(() => runAction(area, action, { requestLinkMode, insertImage: () => insertImageAtCaret(area, emit) }));
    watch.refresh();
  };
  const onDismiss = () => {
    watch.hideToolbar();
    if (root.current) restoreSelection(root.current, watch.saved.current);
  };
  const onTableCommand = (command: TableCommand) => {
    const cell = watch.table?.cell;
    if (!cell || !root.current) return;
    run(() => {
      const next = runTableCommand(cell, command);
      if (next) caretInto(next, false);
    });
  };
  return { onAction, onDismiss, onTableCommand };
}
