import { DragDropContext, Draggable, Droppable, type DropResult } from "@hello-pangea/dnd";
import { TextureLayer } from "../textures";
import { AddColumnTile } from "./AddColumnTile";
import { BoardColumn } from "./BoardColumn";
import { useBoardUi } from "./boardContext";
import { byPosition, type Card } from "./card";
import { reorderColumns } from "./columnRules";
import { setDragging } from "./dragState";
import { SlimScrollbar } from "./SlimScrollbar";
import { useRowScroll } from "./useRowScroll";

/** The columns side by side, zoomed, scrolling sideways; columns and cards drag here. */
export function ColumnsArea({ shown, scrollRow }: { shown: readonly Card[]; scrollRow: React.RefObject<HTMLDivElement | null> }) {
  const ui = useBoardUi();
  const { tasks } = ui;
  const thumb = useRowScroll(scrollRow);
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
        <div className="h-full w-max p-4" style={{ zoom: ui.scale }}>
          <DragDropContext onDragStart={() => setDragging(true)} onDragEnd={onDragEnd}>
            <Droppable droppableId="board-columns" direction="horizontal" type="column">
              {(drop) => (
                <div ref={drop.innerRef} {...drop.droppableProps} className="flex h-full items-start">
                  {tasks.columns.map((column, index) => (
                    <Draggable key={column.id} draggableId={`column-${column.id}`} index={index}>
                      {(drag, snapshot) => (
                        <BoardColumn column={column} drag={drag} dragging={snapshot.isDragging} texture={<TextureLayer />} cards={shown.filter((c) => c.columnId === column.id).sort(byPosition)} />
                      )}
                    </Draggable>
                  ))}
                  {drop.placeholder}
                  <AddColumnTile onAdd={(name) => void tasks.createColumn(name)} />
                </div>
              )}
            </Droppable>
          </DragDropContext>
        </div>
      </div>
      {thumb && <SlimScrollbar row={scrollRow} thumb={thumb} />}
    </>
  );
}
