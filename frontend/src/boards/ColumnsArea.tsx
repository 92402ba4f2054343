import { DragDropContext, Draggable, Droppable, type DraggableProvided, type DraggableRubric, type DropResult } from "@hello-pangea/dnd";
import { TextureLayer } from "../textures";
import { AddColumnTile } from "./AddColumnTile";
import { BoardColumn } from "./BoardColumn";
import { useBoardUi } from "./boardContext";
import { byPosition, type Card } from "./card";
import { reorderColumns } from "./columnRules";
import { DragClone } from "./DragClone";
import { setDragging } from "./dragState";
import { ScaledArea } from "./ScaledArea";
import { onScreenSizeStyle } from "./scaledDrag";
import { SlimScrollbar } from "./SlimScrollbar";
import { useRowScroll } from "./useRowScroll";

/**
 * The columns side by side, scrolling sideways; columns and cards drag here.
 * The zoom is a transform, not CSS zoom: some engines report unzoomed
 * rectangles under CSS zoom, which puts drops in the wrong place.
 */
export function ColumnsArea({ shown, scrollRow }: { shown: readonly Card[]; scrollRow: React.RefObject<HTMLDivElement | null> }) {
  const ui = useBoardUi();
  const { tasks } = ui;
  const thumb = useRowScroll(scrollRow);
  const cardsOf = (columnId: string) => shown.filter((c) => c.columnId === columnId).sort(byPosition);
  const columnClone = (provided: DraggableProvided, _snapshot: unknown, rubric: DraggableRubric) => {
    const column = tasks.columns.find((c) => `column-${c.id}` === rubric.draggableId);
    return (
      <DragClone provided={provided} scale={ui.scale}>
        {column && <BoardColumn column={column} dragging texture={<TextureLayer />} cards={cardsOf(column.id)} />}
      </DragClone>
    );
  };
  const onDragEnd = (result: DropResult) => {
    setDragging(false);
    const { destination, source } = result;
    if (!destination || (destination.droppableId === source.droppableId && destination.index === source.index)) return;
    if (result.type === "column") {
      const list = reorderColumns(tasks.columns, source.index, destination.index);
      void tasks.updateColumnPositions(list.map(({ id, position }) => ({ id, position })));
    } else {
      tasks.moveCard({ cardId: result.draggableId, toColumn: destination.droppableId, toIndex: destination.index });
    }
  };
  return (
    <>
      <div ref={scrollRow} data-testid="board-columns-row" className="min-h-0 flex-1 overflow-x-auto overflow-y-hidden [scrollbar-width:none]">
        <ScaledArea scale={ui.scale}>
          <DragDropContext onDragStart={() => setDragging(true)} onDragEnd={onDragEnd}>
            <Droppable droppableId="board-columns" direction="horizontal" type="column" renderClone={columnClone}>
              {(drop) => (
                <div ref={drop.innerRef} {...drop.droppableProps} className="flex h-full items-start">
                  {tasks.columns.map((column, index) => (
                    <Draggable key={column.id} draggableId={`column-${column.id}`} index={index}>
                      {(drag, snapshot) => (
                        <BoardColumn column={column} drag={drag} dragging={snapshot.isDragging} texture={<TextureLayer />} cards={cardsOf(column.id)} />
                      )}
                    </Draggable>
                  ))}
                  <div style={onScreenSizeStyle(ui.scale)}>{drop.placeholder}</div>
                  <AddColumnTile onAdd={(name) => void tasks.createColumn(name)} />
                </div>
              )}
            </Droppable>
          </DragDropContext>
        </ScaledArea>
      </div>
      {thumb && <SlimScrollbar row={scrollRow} thumb={thumb} />}
    </>
  );
}
