import { Draggable, Droppable, type DraggableProvided, type DraggableRubric } from "@hello-pangea/dnd";
import type { Card } from "./card";
import { useBoardUi } from "./boardContext";
import { DragClone } from "./DragClone";
import { onScreenSizeStyle, scaledItemStyle } from "./scaledDrag";
import { TaskCard } from "./TaskCard";

function cardClone(cards: readonly Card[], scale: number) {
  return function Clone(provided: DraggableProvided, _snapshot: unknown, rubric: DraggableRubric) {
    const card = cards.find((c) => c.id === rubric.draggableId);
    return (
      <DragClone provided={provided} scale={scale}>
        {card && <TaskCard card={card} />}
      </DragClone>
    );
  };
}

export function CardList({ columnId, cards }: { columnId: string; cards: readonly Card[] }) {
  const ui = useBoardUi();
  return (
    <Droppable droppableId={columnId} type="card" renderClone={cardClone(cards, ui.scale)}>
      {(drop, snapshot) => (
        <div ref={drop.innerRef} {...drop.droppableProps} data-testid="card-list" className={`flex min-h-12 flex-col rounded-lg ${snapshot.isDraggingOver ? "bg-white/5" : ""}`}>
          {cards.map((card, index) => (
            <Draggable key={card.id} draggableId={card.id} index={index} isDragDisabled={ui.renamingId === card.id}>
              {(drag) => (
                <div
                  ref={drag.innerRef}
                  {...drag.draggableProps}
                  {...drag.dragHandleProps}
                  // The card holds buttons, so the handle is a group that can be dragged rather than the library's button.
                  role="group"
                  aria-roledescription="draggable task"
                  aria-label={card.text}
                  // Enter and the menu key (or Shift+F10) on the focused card do what a click and a right click do.
                  onKeyDown={(e) => e.key === "Enter" && e.target === e.currentTarget && ui.openTask(card.id)}
                  onContextMenu={(e) => {
                    if (e.target !== e.currentTarget) return;
                    e.preventDefault();
                    const box = e.currentTarget.getBoundingClientRect();
                    ui.openMenu(card.id, box.left + 24, box.top + 24);
                  }}
                  style={scaledItemStyle(drag.draggableProps.style, ui.scale)}
                  className="pb-2"
                >
                  <TaskCard card={card} />
                </div>
              )}
            </Draggable>
          ))}
          <div style={onScreenSizeStyle(ui.scale)}>{drop.placeholder}</div>
        </div>
      )}
    </Droppable>
  );
}

/** The cards of a column that is being dragged: drawn only, with no drop target of their own. */
export function StillCards({ cards }: { cards: readonly Card[] }) {
  return (
    <div className="flex min-h-12 flex-col">
      {cards.map((card) => (
        <div key={card.id} className="pb-2">
          <TaskCard card={card} />
        </div>
      ))}
    </div>
  );
}
