// The full-window views the taskbar switches between, and what the shell hands
// the screens it shows. "notes" is the dashboard itself, with nothing over it.
import type { ComponentType } from "react";

export const shellViews = [
  { id: "notes", label: "Notes" },
  { id: "tasks", label: "Tasks" },
  { id: "reminders", label: "Reminders" },
  { id: "settings", label: "Settings" },
] as const;

export type ShellViewId = (typeof shellViews)[number]["id"];

/** The dashboard draws the taskbar, so it is told which view shows and how to change it. */
export interface DashboardProps {
  view: ShellViewId;
  onView(view: ShellViewId): void;
  /** The keyboard shortcuts reference. */
  onShortcuts(): void;
  /** Told whenever the note open in the main editor changes; the boards make tasks from its selection. */
  onOpenNote(id: string | null): void;
}

/** A view over the dashboard: Settings, Reminders, the shortcuts reference. */
export interface OverViewProps {
  open: boolean;
  onClose(): void;
}

/** The boards stay mounted while hidden and open themselves on their own events and keys. */
export interface BoardsScreenProps extends OverViewProps {
  onOpen(): void;
  openNoteId?: string | null;
}

/** The screens the switch shows; main.tsx names them so the shell depends on no feature. */
export interface ViewScreens {
  Dashboard?: ComponentType<DashboardProps> | undefined;
  Boards?: ComponentType<BoardsScreenProps> | undefined;
  Reminders?: ComponentType<OverViewProps> | undefined;
  Settings?: ComponentType<OverViewProps> | undefined;
  Shortcuts?: ComponentType<OverViewProps> | undefined;
}
