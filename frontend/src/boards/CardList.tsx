import { Draggable, Droppable, type DraggableProvided, type DraggableRubric } from "@hello-pangea/dnd";
import type { Card } from "./card";
import { useBoardUi } from "./boardContext";
import { TaskCard } from "./TaskCard";

/** The dragged card is drawn outside the zoomed area, at the board's scale, so it follows the pointer exactly. */
function cardClone(cards: readonly Card[], scale: number) {
  return function Clone(provided: DraggableProvided, _snapshot: unknown, rubric: DraggableRubric) {
    const card = cards.find((c) => c.id === rubric.draggableId);
    return (
      <div ref={provided.innerRef} {...provided.draggableProps} {...provided.dragHandleProps}>
        <div style={{ zoom: scale }}>{card && <TaskCard card={card} />}</div>
      </div>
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
                <div ref={drag.innerRef} {...drag.draggableProps} {...drag.dragHandleProps} className="pb-2">
                  <TaskCard card={card} />
                </div>
              )}
            </Draggable>
          ))}
          {drop.placeholder}
        </div>
      )}
    </Droppable>
  );
}
