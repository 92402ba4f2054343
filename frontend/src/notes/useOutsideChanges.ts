// Notes written outside the open editors (the clipper, another computer, a
// task's note, a restored version): an editor holding one shows the stored
// text at once, or, with unsaved typing, saves that typing and says where the
// other text went. The save names the stamp the editor started from, so the
// store keeps the other text as a version.
import toast from "react-hot-toast";
import { useUiEvent } from "../shell";
import { readStoredNote, writesAnswered } from "./noteBodies";
import type { Panes } from "./usePanes";

export const CHANGED_ELSEWHERE = "This note was changed elsewhere; the other text is in History";

export function useOutsideChanges(panes: Panes): void {
  const take = async (session: number, id: string) => {
    // A save of this page on its way is not a change made elsewhere: read after it.
    await writesAnswered(id);
    const stored = await readStoredNote(id);
    const panel = panes.panelIn(session);
    if (!stored || stored.is_deleted === 1 || !panel || panes.noteIn(session)?.id !== id) return;
    const outcome = panel.takeOutsideChange(stored);
    if (outcome === "kept") {
      panel.triggerSave();
      toast(CHANGED_ELSEWHERE, { icon: "⚠️", duration: 8000 });
    } else {
      panes.dispatch({ type: "note-changed", note: stored });
    }
  };

  useUiEvent("corvella:notes-changed-elsewhere", ({ ids }) => {
    for (const pane of [panes.main, panes.right]) {
      const id = pane?.note?.id;
      if (pane && id && ids.includes(id)) void take(pane.session, id);
    }
  });
}
