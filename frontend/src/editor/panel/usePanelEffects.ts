import { useEffect, useEffectEvent, useState, type RefObject } from "react";
import { readText, writeText } from "../../services/storage";
import type { EditorHandle } from "../types";
import { insertPendingLink, type PendingLink } from "./pendingLink";

const PENDING_LINK_DELAY_MS = 80;
const CARET_DELAY_MS = 100;
const SPELLCHECK_KEY = "spellcheck-enabled";

/** Puts the link chosen in link mode into the editor, then tells the host. */
export function usePendingLink(
  link: PendingLink | null,
  editor: RefObject<EditorHandle | null>,
  onLinkInserted: () => void,
): void {
  const apply = useEffectEvent((pending: PendingLink) => {
    const area = editor.current?.getEditorEl();
    if (area) {
      insertPendingLink(area, pending);
      // The editor stores its markup on input, as after typing.
      area.dispatchEvent(new Event("input", { bubbles: true }));
    }
    onLinkInserted();
  });
  useEffect(() => {
    if (!link) return;
    const timer = setTimeout(() => apply(link), PENDING_LINK_DELAY_MS);
    return () => clearTimeout(timer);
  }, [link]);
}

/** The caret goes to the end of a note shortly after it shows, unless the find bar holds the focus. */
export function useCaretToEnd(generation: number, ready: boolean, editor: RefObject<EditorHandle | null>): void {
  const place = useEffectEvent(() => {
    if (ready) editor.current?.focusEnd();
  });
  useEffect(() => {
    const timer = setTimeout(place, CARET_DELAY_MS);
    return () => clearTimeout(timer);
  }, [generation]);
}

export function useSpellcheck(): [boolean, () => void] {
  const [enabled, setEnabled] = useState(() => readText(SPELLCHECK_KEY) !== "false");
  const toggle = () => {
    const next = !enabled;
    setEnabled(next);
    writeText(SPELLCHECK_KEY, String(next));
  };
  return [enabled, toggle];
}
