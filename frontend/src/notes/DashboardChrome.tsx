import { Plus } from "lucide-react";
import { shellViews, type ShellViewId } from "../shell";
import { Taskbar } from "./Taskbar";

interface DashboardChromeProps {
  view: ShellViewId;
  onView(view: ShellViewId): void;
  onNewNote(): void;
  noteCount: number;
  history: { position: number; length: number };
  /** In split view the left pane covers the counter's corner. */
  showCount: boolean;
  /** The notebooks sidebar's width, kept free on the left edge. */
  leftInset?: number;
}

/** What floats over the dashboard: the new-note button, the taskbar and the counters. */
export function DashboardChrome({ view, onView, onNewNote, noteCount, history, showCount, leftInset = 0 }: DashboardChromeProps) {
  // Settings covers the notes; only the taskbar stays over it.
  const notesChrome = view !== "settings";
  return (
    <>
      {notesChrome && (
        <button
          type="button"
          id="tour-create-note"
          data-testid="new-note"
          aria-label="New note"
          title="New note"
          className="fixed right-6 bottom-6 z-30 flex size-14 items-center justify-center rounded-full bg-primary text-primary-foreground shadow-xl transition hover:brightness-110 focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-white"
          onClick={onNewNote}
        >
          <Plus className="size-6" />
        </button>
      )}
      <Taskbar views={shellViews} active={view} onChoose={(id) => onView(id as ShellViewId)} />
      {showCount && notesChrome && (
        <p data-testid="note-count" style={{ left: leftInset + 16 }} className="fixed bottom-4 z-20 text-xs text-foreground/60">
          {noteCount} Notes
          {history.length > 0 && (
            <span className="ml-3">
              History: {history.position}/{history.length}
            </span>
          )}
        </p>
      )}
    </>
  );
}
