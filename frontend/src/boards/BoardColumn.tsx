import type { DraggableProvided } from "@hello-pangea/dnd";
import { useState, type ReactNode } from "react";
import type { ColumnRow } from "../data";
import { AddCardField } from "./AddCardField";
import { useBoardUi } from "./boardContext";
import type { Card } from "./card";
import { CardList, StillCards } from "./CardList";
import { ColumnEditForm } from "./ColumnEditForm";
import { ColumnHeader } from "./ColumnHeader";
import { scaledItemStyle } from "./scaledDrag";

interface BoardColumnProps {
  column: ColumnRow;
  /** The cards that pass the filter, by position. */
  cards: readonly Card[];
  /** The column's place in the row; the copy that follows the pointer has none. */
  drag?: DraggableProvided;
  dragging: boolean;
  /** Drawn behind the cards: the note texture, when one is chosen. */
  texture?: ReactNode;
}

export function BoardColumn({ column, cards, drag, dragging, texture }: BoardColumnProps) {
  const { tasks, scale } = useBoardUi();
  const [editing, setEditing] = useState(false);
  const draggingLook = dragging ? "scale-[1.02] border-orange-500 opacity-85" : "border-white/10";
  return (
    // The gap to the next column is padding, not margin: the drag library
    // measures margins unscaled, padding with the rest of the scaled box.
    <div ref={drag?.innerRef} {...drag?.draggableProps} style={scaledItemStyle(drag?.draggableProps.style, scale)} className="flex max-h-full shrink-0 flex-col pr-4">
      <section
        aria-label={column.name}
        data-testid="board-column"
        data-column-name={column.name}
        className={`board-column-body relative isolate flex min-h-0 w-[300px] flex-col overflow-hidden rounded-2xl border bg-sidebar ${draggingLook}`}
      >
        {texture}
        <div className="relative flex min-h-0 flex-1 flex-col">
          <ColumnHeader
            column={column}
            shown={cards.length}
            hasCompleted={cards.some((c) => c.isCompleted)}
            dragHandle={drag?.dragHandleProps ?? null}
            onEdit={() => setEditing(true)}
            onArchiveCompleted={() => void tasks.archiveCompleted(column.id)}
            onDelete={() => void tasks.deleteColumn(column.id)}
            editForm={editing ? <ColumnEditForm column={column} onSave={(changes) => void tasks.updateColumn(column.id, changes)} onDone={() => setEditing(false)} /> : undefined}
          />
          <div className="min-h-0 flex-1 overflow-y-auto px-3 pb-3">
            {drag ? <CardList columnId={column.id} cards={cards} /> : <StillCards cards={cards} />}
            <AddCardField onAdd={(text) => void tasks.createTask(text, column.id)} />
          </div>
        </div>
      </section>
    </div>
  );
}
