// The columns area's zoom, a whole percentage kept in local storage.
export const ZOOM_KEY = "board-zoom";
export const ZOOM_MIN = 50;
export const ZOOM_MAX = 150;
export const ZOOM_DEFAULT = 100;

/** A missing, non-numeric or out-of-range value starts at 100. */
export function parseZoom(stored: string | null): number {
  if (stored === null || stored.trim() === "") return ZOOM_DEFAULT;
  const value = Number(stored);
  return Number.isFinite(value) && value >= ZOOM_MIN && value <= ZOOM_MAX ? value : ZOOM_DEFAULT;
}

type Key = Pick<KeyboardEvent, "key" | "ctrlKey" | "metaKey">;

/** The zoom after a key, or null when the key is not a zoom key. */
export function zoomAfterKey(zoom: number, event: Key): number | null {
  if (!(event.ctrlKey || event.metaKey)) return null;
  if (event.key === "=" || event.key === "+") return Math.min(ZOOM_MAX, zoom + 10);
  if (event.key === "-") return Math.max(ZOOM_MIN, zoom - 10);
  if (event.key === "0") return ZOOM_DEFAULT;
  return null;
}
