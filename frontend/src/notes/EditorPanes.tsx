import { useState, type ReactNode } from "react";
import { NoteEditorPanel, type NoteDraft, type NoteSummary } from "../editor";
import { paneLayout, type Pane } from "./paneRules";
import { SplitDivider } from "./SplitDivider";
import type { Panes } from "./usePanes";

interface EditorPanesProps {
  panes: Panes;
  /** The notes an editor may link to. */
  notes: readonly NoteSummary[];
  /** Every tag in use, which an editor's tag field completes from. */
  tagsInUse: readonly string[];
  listShown: boolean;
  /** The search field and note lists. */
  column: ReactNode;
  /** `session` names the editor that saves, wherever it is shown by then. */
  onSave(note: NoteDraft, keepOpen: boolean, session: number): Promise<void>;
}

/**
 * Outside split view the list fills the window and the open note is a dialog
 * over it. In split view the main editor takes 40 % beside the list, and once
 * the right pane holds a note the two editors share the window at the divider.
 * Every editor is keyed by its session among the same children, so no change
 * of layout (a dialog becoming a pane, the right pane moving left, link mode
 * borrowing the list) remounts the panel or drops its draft. A dialog and a
 * pane draw the panel's body in different places, so between the two the
 * editing area is drawn afresh from the draft (caret and undo steps go).
 */
export function EditorPanes({ panes, notes, tagsInUse, listShown, column, onSave }: EditorPanesProps) {
  const [divider, setDivider] = useState(50);
  const [active, setActive] = useState<number | null>(null);
  const layout = paneLayout(panes, false);
  const { main, right, split } = panes;

  const panel = (pane: Pane, isActive: boolean) => (
    <NoteEditorPanel
      ref={panes.panelRef(pane.session)}
      note={pane.note}
      asDialog={!split}
      isSplitView={split}
      isActive={isActive}
      notes={notes}
      tagsInUse={tagsInUse}
      onSave={(draft, keepOpen) => onSave(draft, keepOpen, pane.session)}
      onClose={() => panes.dispatch({ type: "close", session: pane.session })}
      onToggleSplitView={panes.toggleSplit}
      onRequestLinkMode={(selectedText) => panes.dispatch({ type: "request-link", session: pane.session, selectedText })}
      pendingLink={panes.pendingLink?.session === pane.session ? panes.pendingLink : null}
      onLinkInserted={panes.clearPendingLink}
    />
  );
  const focusedSession = active ?? main?.session;

  const children: ReactNode[] = [];
  if (main) {
    children.push(
      <div
        key={main.session}
        data-testid={split ? "pane-main" : undefined}
        className={split ? "h-full min-w-0 shrink-0 p-2" : "contents"}
        style={split ? { width: layout.rightShown ? `${divider}%` : "40%" } : undefined}
        onFocusCapture={() => setActive(main.session)}
      >
        {panel(main, !split || focusedSession === main.session)}
      </div>,
    );
  }
  if (layout.rightShown) children.push(<SplitDivider key="divider" percent={divider} onChange={setDivider} />);
  if (right) {
    children.push(
      <div
        key={right.session}
        data-testid={layout.rightShown ? "pane-right" : undefined}
        className="h-full min-w-0 flex-1 p-2"
        hidden={!layout.rightShown}
        onFocusCapture={() => setActive(right.session)}
      >
        {panel(right, focusedSession === right.session)}
      </div>,
    );
  }
  if (layout.list && listShown) {
    children.push(
      <div key="column" className={split ? "h-full min-w-0 flex-1" : "mx-auto h-full max-w-5xl"}>
        {column}
      </div>,
    );
  }
  return <div className={split ? "flex h-full" : "h-full"}>{children}</div>;
}
