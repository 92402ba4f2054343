// The editor's "Add task from note" tool shows a popup it does not own: the
// boards make tasks, and the editor knows nothing of them. Where the screens
// are composed, the popup is put in this slot; without one the tool is not shown.
import { createContext, type ReactNode } from "react";

export interface AddTaskPopupProps {
  /** The stored note's id; null while the note is new. */
  noteId: string | null;
  /** The layer the editor stands on, so Escape reaches the popup first. */
  level: "dashboard" | "dialog";
  onClose(): void;
}

/** Draws the popup. */
export const AddTaskSlot = createContext<((props: AddTaskPopupProps) => ReactNode) | null>(null);
