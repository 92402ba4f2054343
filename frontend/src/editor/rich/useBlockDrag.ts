// Moving blocks with the grip, and drops onto the editable area.
import { useCallback, useRef, useState } from "react";
import { blockAt, dropZoneAt, moveBlock, planPaste } from "../content";
import { insertImageFiles, transferFiles } from "./images";
import { rangeFromPoint } from "./selection";

export interface GripPlace {
  top: number;
  left: number;
}

export function useBlockDrag(frame: React.RefObject<HTMLElement | null>, root: React.RefObject<HTMLElement | null>, changed: () => void) {
  const [grip, setGrip] = useState<GripPlace | null>(null);
  const hovered = useRef<HTMLElement | null>(null);
  const dragged = useRef<HTMLElement | null>(null);

  const showGripAt = useCallback(
    (event: React.MouseEvent) => {
      const area = root.current;
      const box = frame.current;
      if (!area || !box || dragged.current) return;
      const block = blockAt(event.target as Node | null, area);
      if (block === hovered.current) return;
      // The grip sits in the area's own padding: crossing it on the way to the grip keeps the grip.
      if (!block && event.target === area && hovered.current) {
        const { top, bottom } = hovered.current.getBoundingClientRect();
        if (event.clientY >= top && event.clientY <= bottom) return;
      }
      hovered.current = block;
      if (!block) return setGrip(null);
      const at = block.getBoundingClientRect();
      const origin = box.getBoundingClientRect();
      setGrip({ top: at.top - origin.top, left: at.left - origin.left - 24 });
    },
    [frame, root],
  );

  const hideGrip = useCallback(() => {
    hovered.current = null;
    setGrip(null);
  }, []);

  const onGripDragStart = useCallback((event: React.DragEvent) => {
    const block = hovered.current;
    if (!block) return event.preventDefault();
    dragged.current = block;
    event.dataTransfer.effectAllowed = "move";
    event.dataTransfer.setData("text/plain", "");
    event.dataTransfer.setDragImage(block, 0, 0);
  }, []);

  const onGripDragEnd = useCallback(() => {
    dragged.current = null;
    hideGrip();
  }, [hideGrip]);

  const onDragOver = useCallback((event: React.DragEvent) => {
    if (dragged.current || Array.from(event.dataTransfer.types).includes("Files")) event.preventDefault();
  }, []);

  const onDrop = useCallback(
    (event: React.DragEvent) => {
      const area = root.current;
      if (!area) return;
      const block = dragged.current;
      dragged.current = null;
      const target = blockAt(event.target as Node, area);
      const zone = target ? dropZoneAt(target.getBoundingClientRect(), event.clientX, event.clientY) : null;
      if (event.dataTransfer.files.length > 0) {
        event.preventDefault();
        void insertImageFiles(area, transferFiles(event.dataTransfer), rangeFromPoint(event.clientX, event.clientY), changed);
        return;
      }
      if (block) {
        event.preventDefault();
        if (target && zone) moveBlock(block, target, zone);
        else {
          // Between lines of plain text there is no block to drop on: the caret under the pointer is the place.
          const at = rangeFromPoint(event.clientX, event.clientY);
          if (!at || !area.contains(at.startContainer) || block.contains(at.startContainer)) return;
          at.insertNode(block);
        }
        hideGrip();
        changed();
        return;
      }
      if (!target || (zone !== "left" && zone !== "right")) return;
      const plan = planPaste(event.dataTransfer.getData("text/html"), event.dataTransfer.getData("text/plain"));
      if (!plan) return;
      event.preventDefault();
      const holder = document.createElement("div");
      // eslint-disable-next-line no-restricted-syntax -- a paste plan is sanitised or escaped markup
      holder.innerHTML = plan.html;
      moveBlock(holder, target, zone);
      changed();
    },
    [root, changed, hideGrip],
  );

  return { grip, showGripAt, hideGrip, onGripDragStart, onGripDragEnd, onDragOver, onDrop };
}
