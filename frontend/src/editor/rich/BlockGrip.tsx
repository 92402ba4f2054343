import { GripVertical } from "lucide-react";
import type { GripPlace } from "./useBlockDrag";

interface BlockGripProps {
  place: GripPlace;
  onDragStart(event: React.DragEvent): void;
  onDragEnd(): void;
}

/** The handle beside a hovered block. */
export function BlockGrip({ place, onDragStart, onDragEnd }: BlockGripProps) {
  return (
    <div
      draggable
      contentEditable={false}
      title="Drag to move"
      aria-label="Drag to move"
      data-testid="block-grip"
      onDragStart={onDragStart}
      onDragEnd={onDragEnd}
      style={{ position: "absolute", top: place.top, left: place.left }}
      className="flex h-6 w-5 cursor-grab items-center justify-center rounded text-foreground/40 hover:bg-foreground/10 hover:text-foreground/80 active:cursor-grabbing"
    >
      <GripVertical size={14} />
    </div>
  );
}
