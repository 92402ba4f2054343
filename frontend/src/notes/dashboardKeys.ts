// The dashboard's shortcuts. They run in the capture phase before any other
// handler; `stop` says whether the key goes on to the others afterwards.

export type DashboardKeyAction =
  | "focus-search"
  | "escape"
  | "toggle-list"
  | "toggle-view"
  | "slash-search"
  | "undo"
  | "redo"
  | "save-toast"
  | "new-note"
  | "delete-note"
  | "pin-note"
  | "project-chooser"
  | "shortcuts-dialog";

export interface DashboardKey {
  action: DashboardKeyAction;
  stop: boolean;
}

type Key = Pick<KeyboardEvent, "key" | "ctrlKey" | "metaKey" | "shiftKey" | "altKey">;

/** `inTextField`: the focus is in an input, a text area or editable content. */
export function dashboardKey(event: Key, inTextField: boolean): DashboardKey | null {
  if (event.key === "Escape") return { action: "escape", stop: false };
  const mod = event.ctrlKey || event.metaKey;
  if (!mod || event.altKey) return null;
  const key = event.key.toLowerCase();
  if (!event.shiftKey && (event.key === "k" || (event.ctrlKey && key === "f"))) return { action: "focus-search", stop: true };
  if (key === "\\") return { action: "toggle-list", stop: false };
  if (event.shiftKey && key === "l") return { action: "toggle-view", stop: false };
  if (event.ctrlKey && !event.shiftKey && key === "/") return { action: "slash-search", stop: false };
  if (event.shiftKey && (key === "?" || key === "/")) return { action: "shortcuts-dialog", stop: false };
  if (inTextField) return null;
  if (!event.shiftKey && key === "z") return { action: "undo", stop: true };
  if ((event.shiftKey && key === "z") || (!event.shiftKey && key === "y")) return { action: "redo", stop: true };
  if (event.shiftKey) return key === "f" ? { action: "project-chooser", stop: false } : null;
  if (key === "s") return { action: "save-toast", stop: true };
  if (key === "n") return { action: "new-note", stop: true };
  if (key === "d") return { action: "delete-note", stop: false };
  if (key === "p") return { action: "pin-note", stop: false };
  return null;
}
