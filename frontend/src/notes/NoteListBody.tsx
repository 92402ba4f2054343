import type { DroppableProvided } from "@hello-pangea/dnd";
import { useVirtualizer } from "@tanstack/react-virtual";
import { useCallback, useRef, type CSSProperties, type ReactNode } from "react";

export const NOTE_ROW_HEIGHT = 64;
const ROW_GAP = 6;

export interface NoteListBodyProps {
  /** Rows to lay out: the notes, plus one while a dragged note needs room here. */
  count: number;
  droppable: DroppableProvided;
  /** A keyed row for the index, or null for the room kept for a dragged note. */
  renderRow(index: number, style: CSSProperties): ReactNode;
  empty: ReactNode;
}

/**
 * The list's own scroll container, which is also the drop area: only the rows
 * in view (and a few beyond) are in the page, so long lists stay fast.
 */
export function NoteListBody({ count, droppable, renderRow, empty }: NoteListBodyProps) {
  const scrollRef = useRef<HTMLDivElement | null>(null);
  // The virtualiser hands out fresh measurements on every render, so this component is not memoised.
  // eslint-disable-next-line react-hooks/incompatible-library
  const virtualizer = useVirtualizer({
    count,
    getScrollElement: () => scrollRef.current,
    estimateSize: () => NOTE_ROW_HEIGHT + ROW_GAP,
    overscan: 8,
    useFlushSync: false,
  });
  const { innerRef } = droppable;
  const setRef = useCallback(
    (element: HTMLDivElement | null) => {
      scrollRef.current = element;
      innerRef(element);
    },
    [innerRef],
  );
  return (
    <div ref={setRef} {...droppable.droppableProps} className="min-h-0 flex-auto overflow-y-auto pr-1" data-testid="note-list-scroll">
      {count === 0 ? (
        empty
      ) : (
        <div className="relative w-full" style={{ height: virtualizer.getTotalSize() }}>
          {virtualizer.getVirtualItems().map((item) =>
            renderRow(item.index, { position: "absolute", top: item.start, left: 0, right: 0, height: NOTE_ROW_HEIGHT }),
          )}
        </div>
      )}
    </div>
  );
}
