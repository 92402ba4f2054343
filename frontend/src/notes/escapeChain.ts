// What one Escape closes on the dashboard: the first of these that applies.

export interface EscapeState {
  projectChooserOpen: boolean;
  bulkConfirmOpen: boolean;
  slashListOpen: boolean;
  searchActive: boolean;
  noteOpen: boolean;
  /** Split view with a note (or a new note) in the right pane. */
  rightPaneOpen: boolean;
  tasksOpen: boolean;
}

export type EscapeStep =
  | "close-project-chooser"
  | "close-bulk-confirm"
  | "close-slash-list"
  | "clear-search"
  | "close-right-pane"
  | "close-main-editor"
  | "close-tasks"
  | null;

export function escapeStep(s: EscapeState): EscapeStep {
  if (s.projectChooserOpen) return "close-project-chooser";
  if (s.bulkConfirmOpen) return "close-bulk-confirm";
  if (s.slashListOpen) return "close-slash-list";
  if (s.searchActive) return "clear-search";
  if (s.noteOpen) return s.rightPaneOpen ? "close-right-pane" : "close-main-editor";
  if (s.tasksOpen) return "close-tasks";
  return null;
}
