import { HOME_PATH, router } from "../data";
import { onHostEvent, type HostEventName } from "../services/host";

/** The UI window events the shell and the screens beneath it talk through. */
export const uiEvents = {
  newNote: "corvella:new-note",
  notesRefresh: "corvella:notes-refresh",
  foldersRefresh: "corvella:folders-refresh",
  boardImported: "corvella:board-imported",
  openReminders: "corvella:open-reminders",
  openTasks: "corvella:open-tasks",
  openTrash: "corvella:open-trash",
  openLockSettings: "corvella:open-lock-settings",
  openHistory: "corvella:open-history",
  toggleView: "corvella:toggle-view",
  quickCapture: "corvella:quick-capture",
  createTaskFromSelection: "corvella:create-task-from-selection",
} as const;

export function dispatchUiEvent(name: string, detail?: unknown): void {
  window.dispatchEvent(new CustomEvent(name, detail === undefined ? undefined : { detail }));
}

/**
 * What the shell does with each host event. "reminder-alert" belongs to the
 * alert overlay, which subscribes itself.
 */
export const hostEventRoutes: Partial<Record<HostEventName, (payload: unknown) => void>> = {
  "tray-new-note": () => dispatchUiEvent(uiEvents.newNote),
  "data-imported": () => window.location.reload(),
  "board-imported": (boardId) => {
    dispatchUiEvent(uiEvents.notesRefresh);
    dispatchUiEvent(uiEvents.boardImported, { boardId });
  },
  "open-reminders": () => dispatchUiEvent(uiEvents.openReminders),
  "open-note": (id) => router.push(`${HOME_PATH}?note=${encodeURIComponent(String(id))}`),
  "quick-capture": (hide) => dispatchUiEvent(uiEvents.quickCapture, { hide: hide === true }),
  "notes-changed": () => dispatchUiEvent(uiEvents.notesRefresh),
};

/** Subscribes every route; returns the function that drops them all. */
export function routeHostEvents(): () => void {
  const stops = Object.entries(hostEventRoutes).map(([name, route]) => onHostEvent(name as HostEventName, route));
  return () => stops.forEach((stop) => stop());
}
