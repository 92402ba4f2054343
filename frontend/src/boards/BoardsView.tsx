import { memo, useCallback, useEffect, useRef, useState } from "react";
import { Layer, useOutsidePress } from "../shell";
import { BoardContext, type BoardUi } from "./boardContext";
import { BoardFrame } from "./BoardFrame";
import { BoardOverlays, useOverlays } from "./BoardOverlays";
import { localDate } from "./taskFields";
import { useBoardEvents } from "./useBoardEvents";
import { useBoardKeys } from "./useBoardKeys";
import { useCtrlHeld } from "./useCtrlHeld";
import { useTasks } from "./useTasks";

export interface BoardsViewProps {
  open: boolean;
  onOpen(): void;
  onClose(): void;
  /** The note open in the editor, for tasks made from its selected text. */
  openNoteId?: string | null;
}

const SPARED = "[role=dialog], [data-corvella-overlay], [data-corvella-taskbar]";

/**
 * Mounted with the dashboard and kept while hidden, so a new database gets its
 * first board at start. The dashboard re-renders often (typing in its search);
 * the board redraws only when `open` or the open note change. `onOpen` and
 * `onClose` must do the same whichever render made them (they set the shown view).
 */
export const BoardsView = memo(BoardsViewBody, (a, b) => a.open === b.open && a.openNoteId === b.openNoteId);

function BoardsViewBody({ open, onOpen, onClose, openNoteId = null }: BoardsViewProps) {
  const tasks = useTasks();
  const view = useRef<HTMLDivElement>(null);
  const row = useRef<HTMLDivElement>(null);
  const zoom = useBoardKeys({ open, onOpen, onClose, row });
  const ctrlHeld = useCtrlHeld(open);
  const overlays = useOverlays();
  const [renamingId, setRenamingId] = useState<string | null>(null);
  useBoardEvents(tasks, onOpen, openNoteId);
  useOutsidePress(view, open, onClose, (target) => target.closest(SPARED) !== null && !view.current?.contains(target));

  const { fetchTasks } = tasks;
  useEffect(() => {
    if (open) void fetchTasks();
    // Opening fetches the cards; the fetch itself changes on every render.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open]);

  const { openMenu, openTask } = overlays;
  const ui: BoardUi = { tasks, today: localDate(), ctrlHeld, renamingId, setRenamingId, menuCardId: overlays.menu?.cardId ?? null, openMenu, openTask, scale: zoom / 100 };
  const escape = useCallback(() => onClose(), [onClose]);
  return (
    <BoardContext value={ui}>
      <Layer level="dashboard" onEscape={open ? escape : undefined}>
        <div
          ref={view}
          data-testid="boards-view"
          data-open={open}
          aria-hidden={!open}
          inert={!open}
          className={`fixed inset-0 flex flex-col bg-background text-foreground transition-[translate,visibility] duration-300 ${open ? "translate-x-0" : "invisible translate-x-full"}`}
        >
          <BoardFrame loading={tasks.loading} onClose={onClose} row={row} onArchived={overlays.openArchived} />
        </div>
      </Layer>
      <BoardOverlays overlays={overlays} />
    </BoardContext>
  );
}
