import { toast } from "sonner";
import { HOME_PATH, router } from "../data";
import { onHostEvent, type HostEventName, type HostEvents } from "../services/host";
import { importReloadsPage, showExchangeProgress } from "./exchangeProgress";
import { page } from "./reload";
import { dispatchUiEvent } from "./uiEvents";

type Routes = { [E in HostEventName]?: (payload: HostEvents[E]) => void };

/** The note ids a payload names; the sender's payload is checked, not trusted. */
export function namedNotes(payload: unknown): string[] {
  const notes = (payload as { notes?: unknown } | null)?.notes;
  return Array.isArray(notes) ? notes.filter((id): id is string => typeof id === "string" && id !== "") : [];
}

/** The paths a drop names, checked like any payload. */
function droppedPaths(payload: unknown): string[] {
  const paths = (payload as { paths?: unknown } | null)?.paths;
  return Array.isArray(paths) ? paths.filter((path): path is string => typeof path === "string" && path !== "") : [];
}

/** Where in the page a drop was let go; null when the payload names no point. */
function dropPoint(payload: unknown): { x: number; y: number } | null {
  const { x, y } = (payload ?? {}) as { x?: unknown; y?: unknown };
  return typeof x === "number" && typeof y === "number" && Number.isFinite(x) && Number.isFinite(y) ? { x, y } : null;
}

/** The lists reload; an editor holding one of the notes hears of it. */
function notesChanged(payload: unknown): void {
  dispatchUiEvent("corvella:notes-refresh");
  const ids = namedNotes(payload);
  if (ids.length > 0) dispatchUiEvent("corvella:notes-changed-elsewhere", { ids });
}

/** Everything the page shows from the store is read again, in place. */
function dataChanged(): void {
  dispatchUiEvent("corvella:notes-refresh");
  dispatchUiEvent("corvella:folders-refresh");
  dispatchUiEvent("corvella:boards-refresh");
}

/**
 * What the shell does with each host event. "reminder-alert" belongs to the
 * alert overlay, which subscribes itself.
 */
export const hostEventRoutes: Routes = {
  "tray-new-note": () => dispatchUiEvent("corvella:new-note"),
  "tray-import-notes": () => dispatchUiEvent("corvella:open-import"),
  "export-dropped": (payload) => {
    const paths = droppedPaths(payload);
    if (paths.length > 0) dispatchUiEvent("corvella:import-dropped", { paths });
  },
  "images-dropped": (payload) => {
    const paths = droppedPaths(payload);
    const point = dropPoint(payload);
    if (paths.length > 0 && point) dispatchUiEvent("corvella:images-dropped", { paths, ...point });
  },
  // A notes import refreshes in place: its report dialog is still to be read.
  "data-imported": () => (importReloadsPage() ? page.reload() : dataChanged()),
  "board-imported": (boardId) => {
    dispatchUiEvent("corvella:notes-refresh");
    dispatchUiEvent("corvella:board-imported", { boardId: String(boardId) });
  },
  "open-reminders": () => dispatchUiEvent("corvella:open-reminders"),
  "open-note": (id) => router.push(`${HOME_PATH}?note=${encodeURIComponent(String(id))}`),
  "quick-capture": (hide) => dispatchUiEvent("corvella:quick-capture", { hide: hide === true }),
  "notes-changed": notesChanged,
  "sync-applied": (payload) => {
    notesChanged(payload);
    dispatchUiEvent("corvella:folders-refresh");
    dispatchUiEvent("corvella:boards-refresh");
  },
  "app-locked": () => page.reload(),
  "open-lock-settings": () => dispatchUiEvent("corvella:open-lock-settings"),
  "download-finished": (payload) => toast.success(`Saved to ${String(payload?.path ?? "")}`),
  "exchange-progress": showExchangeProgress,
  "download-failed": (payload) => toast.error(`Download failed: ${String(payload?.message ?? "unknown error")}`),
};

/** Subscribes every route; returns the function that drops them all. */
export function routeHostEvents(): () => void {
  const stops = (Object.keys(hostEventRoutes) as HostEventName[]).map((name) =>
    onHostEvent(name, hostEventRoutes[name] as (payload: unknown) => void),
  );
  return () => stops.forEach((stop) => stop());
}
