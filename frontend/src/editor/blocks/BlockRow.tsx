import { GripVertical, Plus } from "lucide-react";
import { useBlockActions } from "./blockContext";
import { BlockBody } from "./BlockBody";
import { dropSide, type DropSide } from "./move";
import type { Block } from "./model";

const marker: Record<DropSide, string> = {
  top: "inset-x-0 -top-0.5 h-1",
  bottom: "inset-x-0 -bottom-0.5 h-1",
  left: "inset-y-0 -left-0.5 w-1",
  right: "inset-y-0 -right-0.5 w-1",
};

const control = "flex h-6 w-6 items-center justify-center rounded text-white/50 hover:bg-white/10 hover:text-white focus-visible:opacity-100";

/** One block with its hover controls ("+" and the grip) and the drop zones around it. */
export function BlockRow({ block }: { block: Block }) {
  const actions = useBlockActions();
  const { draggedId, over } = actions.drag;
  const side = (event: React.DragEvent<HTMLElement>) =>
    dropSide(event.currentTarget.getBoundingClientRect(), event.clientX, event.clientY);
  const accepts = draggedId !== null && draggedId !== block.id;

  return (
    <div
      className="group/row relative flex items-start gap-1"
      data-testid="block-row"
      data-row-id={block.id}
      onDragOver={(event) => {
        if (!accepts) return;
        event.preventDefault();
        event.stopPropagation();
        actions.dragOver(block.id, side(event));
      }}
      onDrop={(event) => {
        if (!accepts) return;
        event.preventDefault();
        event.stopPropagation();
        actions.drop(block.id, side(event));
      }}
    >
      <div className="flex shrink-0 items-center pt-0.5 opacity-0 group-hover/row:opacity-100 focus-within:opacity-100">
        <button type="button" title="Add block below" aria-label="Add block below" className={control} onClick={() => actions.addBelow(block.id)}>
          <Plus size={14} />
        </button>
        <button
          type="button"
          draggable
          data-grip
          title="Drag to move"
          aria-label="Drag to move"
          aria-keyshortcuts="ArrowUp ArrowDown"
          className={`${control} cursor-grab`}
          onKeyDown={(event) => {
            const step = event.key === "ArrowUp" ? -1 : event.key === "ArrowDown" ? 1 : 0;
            if (!step) return;
            event.preventDefault();
            actions.moveStep(block.id, step);
          }}
          onDragStart={(event) => {
            event.dataTransfer.effectAllowed = "move";
            event.dataTransfer.setData("text/plain", block.id);
            const row = event.currentTarget.closest("[data-row-id]");
            if (row) event.dataTransfer.setDragImage(row, 0, 0);
            actions.startDrag(block.id);
          }}
          onDragEnd={actions.endDrag}
        >
          <GripVertical size={14} />
        </button>
      </div>
      <div className={`relative min-w-0 flex-1 ${draggedId === block.id ? "opacity-40" : ""}`}>
        <BlockBody block={block} />
      </div>
      {over?.id === block.id && <div aria-hidden className={`pointer-events-none absolute rounded bg-primary ${marker[over.side]}`} />}
    </div>
  );
}
