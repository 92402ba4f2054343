import { useCallback, type RefObject } from "react";
import toast from "react-hot-toast";
import type { ActionHistoryValue as ActionHistory } from "../services/history";
import { dispatchUiEvent, hasLayerAtOrAbove } from "../shell";
import type { DashboardKeyAction } from "./dashboardKeys";
import { escapeStep } from "./escapeChain";
import { paneLayout } from "./paneRules";
import type { Panes } from "./usePanes";

interface Deps {
  panes: Panes;
  history: Pick<ActionHistory, "undo" | "redo">;
  actions: { deleteNote(id: string): Promise<void>; togglePin(): Promise<void> };
  searchRef: RefObject<HTMLInputElement | null>;
  slashListOpen: boolean;
  closeSlashList(): void;
  searchActive: boolean;
  clearSearch(): void;
  /** The field holds "/" and the slash-command list shows. */
  openSlashSearch(): void;
  toggleList(): void;
  projectChooserOpen: boolean;
  /** Ctrl/Cmd+Shift+F: false when no note is open. */
  openProjectChooser(): boolean;
  closeProjectChooser(): void;
  openShortcuts(): void;
}

/** Carries out one dashboard shortcut; false when it did not apply, so the key goes on untouched. */
export function useDashboardKeyActions(d: Deps): (action: DashboardKeyAction) => boolean {
  const { panes } = d;
  const openNote = panes.main?.note ?? null;
  const noteOpen = panes.main !== null;
  // Under a dialog (a note editor, a confirmation) the list's shortcuts stand aside.
  const underDialog = () => hasLayerAtOrAbove("dialog");

  return useCallback(
    (action: DashboardKeyAction): boolean => {
      switch (action) {
        case "focus-search":
          if (underDialog()) return false;
          d.searchRef.current?.focus();
          return true;
        case "slash-search":
          if (underDialog()) return false;
          d.openSlashSearch();
          d.searchRef.current?.focus();
          return true;
        case "toggle-list":
          d.toggleList();
          return true;
        case "toggle-view":
          dispatchUiEvent("corvella:toggle-view");
          return true;
        case "undo":
        case "redo":
          if (noteOpen || underDialog()) return false;
          void (action === "undo" ? d.history.undo() : d.history.redo());
          return true;
        case "save-toast":
          if (noteOpen) toast.success("Note saved");
          return noteOpen;
        case "new-note":
          if (underDialog() && !noteOpen) return false;
          panes.newNote();
          return true;
        case "delete-note":
          if (!openNote) return false;
          void d.actions.deleteNote(openNote.id);
          return true;
        case "pin-note":
          if (!openNote) return false;
          void d.actions.togglePin();
          return true;
        case "project-chooser":
          return d.openProjectChooser();
        case "shortcuts-dialog":
          d.openShortcuts();
          return true;
        case "escape": {
          const step = escapeStep({
            projectChooserOpen: d.projectChooserOpen,
            bulkConfirmOpen: false,
            slashListOpen: d.slashListOpen,
            searchActive: d.searchActive,
            noteOpen,
            rightPaneOpen: paneLayout(panes, false).rightShown,
            tasksOpen: false,
          });
          if (step === "close-project-chooser") d.closeProjectChooser();
          else if (step === "close-slash-list") d.closeSlashList();
          else if (step === "clear-search") d.clearSearch();
          else if (step === "close-right-pane") panes.closePanel("right");
          else if (step === "close-main-editor") panes.closePanel("main");
          return step !== null;
        }
      }
    },
    [d, panes, noteOpen, openNote],
  );
}
