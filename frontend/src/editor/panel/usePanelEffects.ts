import { useEffect, useEffectEvent, useRef, useState, type RefObject } from "react";
import { readText, writeText } from "../../services/storage";
import type { EditorHandle } from "../types";
import { insertPendingLinkInAreas, type PendingLink } from "./pendingLink";

const PENDING_LINK_DELAY_MS = 80;
const CARET_DELAY_MS = 100;
const SPELLCHECK_KEY = "spellcheck-enabled";

/** The rich-text editor's area, or the block editor's editable blocks. */
function editableAreas(editor: EditorHandle | null, frame: HTMLElement | null): HTMLElement[] {
  const area = editor?.getEditorEl();
  if (area) return [area];
  return [...(frame?.querySelectorAll<HTMLElement>('[contenteditable="true"], [contenteditable=""]') ?? [])];
}

/** Puts the link chosen in link mode into the editor, then tells the host. */
export function usePendingLink(
  link: PendingLink | null,
  editor: RefObject<EditorHandle | null>,
  frame: RefObject<HTMLElement | null>,
  onLinkInserted: () => void,
): void {
  const apply = useEffectEvent((pending: PendingLink) => {
    const changed = insertPendingLinkInAreas(editableAreas(editor.current, frame.current), pending);
    // The editors store their markup on input, as after typing.
    changed?.dispatchEvent(new Event("input", { bubbles: true }));
    onLinkInserted();
  });
  useEffect(() => {
    if (!link) return;
    const timer = setTimeout(() => apply(link), PENDING_LINK_DELAY_MS);
    return () => clearTimeout(timer);
  }, [link]);
}

/**
 * The caret goes to the end of a note shortly after it shows, unless the find
 * bar holds the focus or the user already clicked or typed in the panel.
 * Returns the function the panel calls on such a click or key.
 */
export function useCaretToEnd(generation: number, ready: boolean, editor: RefObject<EditorHandle | null>): () => void {
  const touchedRef = useRef(false);
  const place = useEffectEvent(() => {
    if (ready && !touchedRef.current) editor.current?.focusEnd();
  });
  useEffect(() => {
    touchedRef.current = false;
    const timer = setTimeout(place, CARET_DELAY_MS);
    return () => clearTimeout(timer);
  }, [generation]);
  return () => {
    touchedRef.current = true;
  };
}

/**
 * Saves the note when the page is hidden (the window closed to the tray) or
 * left, so what was typed just before is stored even if the program then quits.
 */
export function useSaveOnHide(save: () => void): void {
  useEffect(() => {
    const hidden = () => document.visibilityState === "hidden" && save();
    document.addEventListener("visibilitychange", hidden);
    window.addEventListener("pagehide", save);
    return () => {
      document.removeEventListener("visibilitychange", hidden);
      window.removeEventListener("pagehide", save);
    };
  }, [save]);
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
