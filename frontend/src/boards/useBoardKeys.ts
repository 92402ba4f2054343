import { useEffect, useEffectEvent, useState, type RefObject } from "react";
import { readText, writeText } from "../services/storage";
import { isTextTarget } from "../shell";
import { boardKeyAction } from "./boardKeys";
import { isDragging } from "./dragState";
import { parseZoom, ZOOM_KEY } from "./zoom";

interface BoardKeysOptions {
  open: boolean;
  onOpen(): void;
  onClose(): void;
  row: RefObject<HTMLElement | null>;
}

/** Runs in the capture phase so the keys it takes reach nothing else; returns the zoom. */
export function useBoardKeys({ open, onOpen, onClose, row }: BoardKeysOptions): number {
  const [zoom, setZoom] = useState(() => parseZoom(readText(ZOOM_KEY)));
  const onKey = useEffectEvent((event: KeyboardEvent) => {
    // A drag in progress owns the arrow keys.
    if (isDragging()) return;
    const action = boardKeyAction(event, open, zoom, isTextTarget(event.target));
    if (!action) return;
    event.preventDefault();
    event.stopPropagation();
    if (action.kind === "close") onClose();
    else if (action.kind === "open") onOpen();
    else if (action.kind === "zoom") {
      setZoom(action.zoom);
      writeText(ZOOM_KEY, String(action.zoom));
    } else row.current?.scrollBy({ left: action.by, behavior: "smooth" });
  });
  useEffect(() => {
    const listener = (event: KeyboardEvent) => onKey(event);
    window.addEventListener("keydown", listener, { capture: true });
    return () => window.removeEventListener("keydown", listener, { capture: true });
  }, []);
  return zoom;
}
