import { useCallback, useState } from "react";
import { useUiEvent } from "./uiEvents";
import type { ShellViewId, ViewScreens } from "./views";

/**
 * Which full-window view shows over the dashboard. The dashboard stays
 * mounted under every view, so its open notes and its search are kept; the
 * boards and the reminders stay mounted while hidden to follow their events.
 */
export function ViewSwitch({ Dashboard, Boards, Reminders, Settings, Shortcuts }: ViewScreens) {
  const [view, setView] = useState<ShellViewId>("notes");
  const [shortcutsOpen, setShortcutsOpen] = useState(false);
  const [openNoteId, setOpenNoteId] = useState<string | null>(null);
  // The boards redraw only when `open` or the open note change, so these never change.
  const backToNotes = useCallback(() => setView("notes"), []);
  const openBoards = useCallback(() => setView("tasks"), []);
  const openShortcuts = useCallback(() => setShortcutsOpen(true), []);
  useUiEvent("corvella:open-reminders", () => setView("reminders"));

  return (
    <>
      {Dashboard ? (
        <Dashboard view={view} onView={setView} onShortcuts={openShortcuts} onOpenNote={setOpenNoteId} />
      ) : (
        <main className="h-full" data-testid="app-ready" />
      )}
      {Settings && <Settings open={view === "settings"} onClose={backToNotes} />}
      {Shortcuts && <Shortcuts open={shortcutsOpen} onClose={() => setShortcutsOpen(false)} />}
      {Reminders && <Reminders open={view === "reminders"} onClose={backToNotes} />}
      {Boards && <Boards open={view === "tasks"} onOpen={openBoards} onClose={backToNotes} openNoteId={openNoteId} />}
    </>
  );
}
