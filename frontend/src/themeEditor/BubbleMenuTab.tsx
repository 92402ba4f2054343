import { DragDropContext, Draggable, Droppable } from "@hello-pangea/dnd";
import { GripVertical } from "lucide-react";
import { useState } from "react";
import { readToolbarLayout, saveToolbarLayout, toolbarItemIds, type ToolbarLayout } from "../editor";
import { secondaryButton, useUiEvent } from "../shell";
import { bubbleLabels, moveItem, setShown } from "./bubbleLayout";
import { Switch } from "./Switch";

export function BubbleMenuTab() {
  const [layout, setLayout] = useState<ToolbarLayout | null>(readToolbarLayout);
  useUiEvent("bubble-menu-layout-changed", () => setLayout(readToolbarLayout()));
  if (!layout) return <p className="text-sm text-foreground/60">Loading…</p>;
  const store = (next: ToolbarLayout) => {
    setLayout(next);
    saveToolbarLayout(next);
  };
  return (
    <div className="flex flex-col gap-3">
      <p className="text-xs text-foreground/60">Turn tools on or off and drag rows to set the order of buttons in the selection bubble above your note text.</p>
      <DragDropContext onDragEnd={(r) => r.destination && store(moveItem(layout, r.source.index, r.destination.index))}>
        <Droppable droppableId="bubble-menu-items">
          {(drop) => (
            <ul ref={drop.innerRef} {...drop.droppableProps} className="flex max-h-[320px] flex-col overflow-y-auto" data-testid="bubble-menu-rows">
              {layout.order.map((id, index) => (
                <Draggable key={id} draggableId={id} index={index}>
                  {(drag) => (
                    <li ref={drag.innerRef} {...drag.draggableProps} className="flex items-center gap-2 rounded-md bg-sidebar py-1 pr-1 text-sm" data-testid={`bubble-row-${id}`}>
                      <span {...drag.dragHandleProps} aria-label={`Move ${bubbleLabels[id]}`} className="cursor-grab text-foreground/40">
                        <GripVertical size={14} aria-hidden />
                      </span>
                      <Switch label={bubbleLabels[id]} on={!layout.disabled.includes(id)} onChange={(on) => store(setShown(layout, id, on))} />
                      <span className="flex-1">{bubbleLabels[id] ?? id}</span>
                    </li>
                  )}
                </Draggable>
              ))}
              {drop.placeholder}
            </ul>
          )}
        </Droppable>
      </DragDropContext>
      <button type="button" className={`${secondaryButton} h-8`} onClick={() => store({ order: [...toolbarItemIds], disabled: [] })}>
        Reset order and visibility
      </button>
    </div>
  );
}
