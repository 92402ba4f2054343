import type { DraggableProvided } from "@hello-pangea/dnd";
import type { ReactNode } from "react";

interface DragCloneProps {
  provided: DraggableProvided;
  /** The board's zoom as a factor: the clone lives outside the scaled area and is drawn at its size. */
  scale: number;
  children: ReactNode;
}

/**
 * What follows the pointer while a card or column is dragged. It is drawn
 * outside the scaled columns area (the library puts it in the document's
 * body), so it sits exactly where the library places it at every zoom.
 */
export function DragClone({ provided, scale, children }: DragCloneProps) {
  const { innerRef, draggableProps, dragHandleProps } = provided;
  return (
    <div ref={innerRef} {...draggableProps} {...dragHandleProps} data-testid="drag-clone">
      <div className="h-full" style={scale === 1 ? undefined : { zoom: scale }}>
        {children}
      </div>
    </div>
  );
}
