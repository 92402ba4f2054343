import { useState, type ReactNode } from "react";
import { LOCAL_USER_ID, type NoteRow } from "../data";
import { NoteEditorPanel, type NoteDraft } from "../editor";
import { SplitDivider } from "./SplitDivider";
import type { PaneSide } from "./useNoteActions";
import { paneFor, type Pane, type Panes } from "./usePanes";

interface EditorPanesProps {
  panes: Panes;
  notes: NoteRow[];
  listShown: boolean;
  /** The search field and note lists. */
  column: ReactNode;
  onSave(note: NoteDraft, keepOpen: boolean, side: PaneSide): Promise<void>;
}

/**
 * Outside split view the list fills the window and the open note is a dialog
 * over it. In split view the main editor takes 40 % beside the list, and once
 * the right pane holds a note the two editors share the window at the divider.
 */
export function EditorPanes({ panes, notes, listShown, column, onSave }: EditorPanesProps) {
  const [divider, setDivider] = useState(50);
  const [active, setActive] = useState<PaneSide>("main");
  const rightHolds = panes.split && panes.right !== null;

  const panel = (side: PaneSide, pane: Pane) => (
    <NoteEditorPanel
      key={pane.session}
      ref={side === "main" ? panes.mainPanel : panes.rightPanel}
      note={pane.note}
      asDialog={!panes.split}
      isSplitView={panes.split}
      isActive={!panes.split || active === side}
      notes={notes}
      onSave={(draft, keepOpen) => onSave(draft, keepOpen, side)}
      onClose={() => (side === "main" ? closeMain(panes, onSave) : panes.setRight(null))}
      onToggleSplitView={panes.toggleSplit}
      onRequestLinkMode={panes.requestLinkMode}
      pendingLink={side === "main" ? panes.pendingLink : null}
      onLinkInserted={panes.clearPendingLink}
    />
  );

  if (!panes.split || !panes.main) {
    return (
      <>
        {listShown && <div className="mx-auto h-full max-w-5xl">{column}</div>}
        {panes.main && panel("main", panes.main)}
      </>
    );
  }
  return (
    <div className="flex h-full">
      <div
        data-testid="pane-main"
        className="h-full min-w-0 p-2"
        style={{ width: rightHolds ? `${divider}%` : "40%" }}
        onFocusCapture={() => setActive("main")}
      >
        {panel("main", panes.main)}
      </div>
      {rightHolds && panes.right ? (
        <>
          <SplitDivider percent={divider} onChange={setDivider} />
          <div data-testid="pane-right" className="h-full min-w-0 flex-1 p-2" onFocusCapture={() => setActive("right")}>
            {panel("right", panes.right)}
          </div>
        </>
      ) : (
        listShown && <div className="h-full min-w-0 flex-1">{column}</div>
      )}
    </div>
  );
}

/** Closing the left pane in split view hands the right pane's note over to it. */
function closeMain(panes: Panes, onSave: EditorPanesProps["onSave"]): void {
  if (!panes.split) {
    panes.setMain(null);
    return;
  }
  const right = panes.right;
  const data = panes.rightPanel.current?.getNoteData();
  panes.setSplit(false);
  panes.setRight(null);
  if (right?.note) {
    panes.setMain(paneFor({ ...right.note, ...(data ?? {}) }));
  } else if (right && data && (data.title.trim() !== "" || data.content.trim() !== "")) {
    panes.setMain(paneFor(null));
    void onSave({ ...emptyDraft(), ...data }, true, "main");
  } else {
    panes.setMain(null);
  }
}

function emptyDraft(): NoteDraft {
  return {
    id: "",
    title: "",
    content: "",
    pinned: false,
    is_protected: false,
    password: "",
    user_id: LOCAL_USER_ID,
    position: 0,
    created_at: new Date().toISOString(),
    folder_id: null,
  };
}
