// Which notes are open where: the main editor, and in split view the right
// pane; link mode borrows the right pane to let the user pick a target note.
import { useCallback, useRef, useState } from "react";
import toast from "react-hot-toast";
import type { NoteRow } from "../data";
import type { NoteEditorPanelHandle, PendingLink } from "../editor";

/** An open editor: a stored note, or null for a new one. */
export interface Pane {
  note: NoteRow | null;
  /** Changes whenever another note (or a fresh new note) is put into the pane. */
  session: number;
}

interface LinkMode {
  selectedText: string;
  before: { split: boolean; right: Pane | null };
}

let sessions = 0;
export const paneFor = (note: NoteRow | null): Pane => ({ note, session: ++sessions });

export function usePanes() {
  const [main, setMainState] = useState<Pane | null>(null);
  const [right, setRightState] = useState<Pane | null>(null);
  const mainPanel = useRef<NoteEditorPanelHandle | null>(null);
  const rightPanel = useRef<NoteEditorPanelHandle | null>(null);
  // Another note replacing an open one: what was typed there is saved first.
  const setMain = useCallback((next: Pane | null | ((pane: Pane | null) => Pane | null)) => {
    if (typeof next !== "function") mainPanel.current?.triggerSave();
    setMainState(next);
  }, []);
  const setRight = useCallback((next: Pane | null | ((pane: Pane | null) => Pane | null)) => {
    if (typeof next !== "function") rightPanel.current?.triggerSave();
    setRightState(next);
  }, []);
  const [split, setSplit] = useState(false);
  const [linkMode, setLinkMode] = useState<LinkMode | null>(null);
  const [pendingLink, setPendingLink] = useState<PendingLink | null>(null);

  const openNote = useCallback(
    (note: NoteRow) => {
      if (linkMode) {
        setPendingLink({ id: note.id, title: note.title.trim() || "Untitled", selectedText: linkMode.selectedText });
        setSplit(linkMode.before.split);
        setRight(linkMode.before.right);
        setLinkMode(null);
        return;
      }
      if (split) {
        if (main?.note?.id === note.id) toast("This note is already open on the left");
        else setRight(paneFor(note));
        return;
      }
      setMain(paneFor(note));
    },
    [linkMode, split, main, setMain, setRight],
  );

  const newNote = useCallback(() => {
    if (split) setRight(paneFor(null));
    else setMain(paneFor(null));
  }, [split, setMain, setRight]);

  const toggleSplit = useCallback(() => {
    if (!split) {
      if (!main) return;
      setRight(null);
      setSplit(true);
      toast("Select a note to open on the right", { duration: 3000 });
      return;
    }
    if (right?.note) {
      toast.error("Close the right note to exit split view");
      return;
    }
    setRight(null);
    setSplit(false);
  }, [split, main, right, setRight]);

  const requestLinkMode = useCallback(
    (selectedText: string) => {
      setLinkMode({ selectedText, before: { split, right } });
      setRight(null);
      setSplit(true);
      toast("Select a note from the list to link", { icon: "🔗" });
    },
    [split, right, setRight],
  );

  return {
    mainPanel,
    rightPanel,
    main,
    setMain,
    right,
    setRight,
    split,
    setSplit,
    linkMode: linkMode !== null,
    pendingLink,
    clearPendingLink: useCallback(() => setPendingLink(null), []),
    openNote,
    newNote,
    toggleSplit,
    requestLinkMode,
  };
}

export type Panes = ReturnType<typeof usePanes>;
