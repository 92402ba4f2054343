// The boards view's keys: Ctrl+1/Ctrl+2 always; zoom and sideways scrolling while open.
import { zoomAfterKey } from "./zoom";

type Key = Pick<KeyboardEvent, "key" | "ctrlKey" | "metaKey" | "altKey" | "shiftKey">;

export type BoardKeyAction = { kind: "close" } | { kind: "open" } | { kind: "zoom"; zoom: number } | { kind: "scroll"; by: number } | null;

export const ARROW_SCROLL_PX = 160;

export function boardKeyAction(event: Key, open: boolean, zoom: number, inTextField: boolean): BoardKeyAction {
  if (event.ctrlKey && !event.altKey && !event.shiftKey && !event.metaKey) {
    if (event.key === "1") return { kind: "close" };
    if (event.key === "2") return { kind: "open" };
  }
  if (!open) return null;
  const zoomed = zoomAfterKey(zoom, event);
  if (zoomed !== null) return { kind: "zoom", zoom: zoomed };
  if (event.altKey || event.ctrlKey || event.metaKey || inTextField) return null;
  if (event.key === "ArrowLeft") return { kind: "scroll", by: -ARROW_SCROLL_PX };
  if (event.key === "ArrowRight") return { kind: "scroll", by: ARROW_SCROLL_PX };
  return null;
}
