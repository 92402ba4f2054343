// The dashboard's panes: the rules of paneRules, with their effects carried
// out on the open editors (a save step) and the toaster.
import { useCallback, useRef, useState } from "react";
import toast from "react-hot-toast";
import type { NoteEditorPanelHandle } from "../editor";
import { loadWholeNote } from "./noteBodies";
import type { ListedNote } from "./noteRecords";
import { initialPanes, paneStep, type PaneAction, type PaneEffect, type PaneState } from "./paneRules";

export type { Pane } from "./paneRules";

function show(effect: Extract<PaneEffect, { type: "toast" }>): void {
  const options = { ...(effect.icon && { icon: effect.icon }), ...(effect.duration && { duration: effect.duration }) };
  if (effect.error) toast.error(effect.message, options);
  else toast(effect.message, options);
}

export function usePanes() {
  const [state, setState] = useState<PaneState>(initialPanes);
  // Handlers and nested dispatches (a save step dispatching "saved") see the latest state at once.
  const live = useRef(state);
  const panels = useRef(new Map<number, NoteEditorPanelHandle>());

  const dispatch = useCallback((action: PaneAction) => {
    const { state: next, effects } = paneStep(live.current, action);
    live.current = next;
    setState(next);
    for (const effect of effects) {
      if (effect.type === "flush") panels.current.get(effect.session)?.triggerSave();
      else show(effect);
    }
  }, []);

  /** The ref for the editor of one session. */
  const panelRef = useCallback(
    (session: number) => (handle: NoteEditorPanelHandle | null) => {
      if (handle) panels.current.set(session, handle);
      else if (panels.current.get(session)) panels.current.delete(session);
    },
    [],
  );

  // A note opens once its whole row is read. Opens run one after another, so
  // quick clicks land in the order they were made.
  const opening = useRef(Promise.resolve());
  const openWhole = useCallback(
    (type: "open" | "deep-link", listed: ListedNote) => {
      opening.current = opening.current.then(async () => {
        const note = await loadWholeNote(listed).catch(() => null);
        if (note) dispatch({ type, note });
        else toast.error("Could not open the note. Try again.");
      });
    },
    [dispatch],
  );

  return {
    ...state,
    linkMode: state.link !== null,
    dispatch,
    panelRef,
    /** The close step of an open editor, as Escape runs it. */
    closePanel: useCallback((side: "main" | "right") => {
      const pane = live.current[side];
      if (pane) panels.current.get(pane.session)?.closePanel();
    }, []),
    openNote: useCallback((note: ListedNote) => openWhole("open", note), [openWhole]),
    openDeepLink: useCallback((note: ListedNote) => openWhole("deep-link", note), [openWhole]),
    /** The editor of `session`, once it is drawn. */
    panelIn: useCallback((session: number) => panels.current.get(session) ?? null, []),
    /** The whole note the editor of `session` holds now, if any. */
    noteIn: useCallback((session: number) => [live.current.main, live.current.right].find((p) => p?.session === session)?.note ?? null, []),
    newNote: useCallback(() => dispatch({ type: "new" }), [dispatch]),
    newNoteAlone: useCallback(() => dispatch({ type: "new-alone" }), [dispatch]),
    toggleSplit: useCallback(() => dispatch({ type: "toggle-split" }), [dispatch]),
    clearPendingLink: useCallback(() => dispatch({ type: "link-inserted" }), [dispatch]),
  };
}

export type Panes = ReturnType<typeof usePanes>;
