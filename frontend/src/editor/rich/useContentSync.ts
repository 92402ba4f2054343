// The editable area's markup ↔ the stored form: placed once on mount, reported
// after every change. Typing reports later: serialising a long note on every
// key would hold up the next one, so a key only marks the change, and the
// stored form follows once typing pauses, when the area loses the focus, when
// the editor goes, and whenever the host asks for it (flush) before it reads
// the content.
import { useCallback, useLayoutEffect, useRef, useState } from "react";
import { toStoredContent } from "../content";
import { placeContent } from "./placeContent";
import { afterPause } from "../../services/idle";

const BLANK = /^(?:\s|<br>|\u200b)*$/;
/** How long typing pauses before its changes are serialised. */
export const TYPING_PAUSE_MS = 300;

/** Whether the area shows any text: found at its first words, so a long note answers at once. */
function hasText(area: HTMLElement): boolean {
  const walker = document.createTreeWalker(area, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (!BLANK.test(node.nodeValue ?? "")) return true;
  }
  return false;
}

export function useContentSync(initialContent: () => string, onChange: (content: string) => void, onEdit?: () => void) {
  const root = useRef<HTMLDivElement>(null);
  const [empty, setEmpty] = useState(() => BLANK.test(initialContent()));
  const report = useRef({ onChange, onEdit });
  useLayoutEffect(() => {
    report.current = { onChange, onEdit };
  });
  // Commands fire input events of their own; while one runs they are not reported separately.
  const busy = useRef(false);
  /** Cancels the pending report of typed changes; null when none is pending. */
  const pending = useRef<(() => void) | null>(null);

  // The initial content only: the host remounts the editor for another note.
  // Read as the area is placed, after an editor this one replaces has reported what it held back.
  const initial = useRef(initialContent);
  useLayoutEffect(() => {
    if (!root.current) return;
    const content = initial.current();
    placeContent(root.current, content);
    setEmpty(BLANK.test(content));
  }, []);

  /** One serialisation and one transform: reports the change now, typed changes included. */
  const emit = useCallback(() => {
    pending.current?.();
    pending.current = null;
    const area = root.current;
    if (!area) return;
    const stored = toStoredContent(area.innerHTML);
    setEmpty(BLANK.test(stored));
    report.current.onChange(stored);
  }, []);

  /** Reports typed changes still waiting. */
  const flush = useCallback(() => {
    if (pending.current) emit();
  }, [emit]);

  /** The keystroke path: marks the change and leaves the serialising to the pause after it. */
  const typed = useCallback(() => {
    const area = root.current;
    if (!area) return;
    pending.current?.();
    pending.current = afterPause(emit, TYPING_PAUSE_MS);
    // Text shown means not empty; without any, the stored form decides (markup alone, such as an image).
    setEmpty(!hasText(area) && BLANK.test(toStoredContent(area.innerHTML)));
    report.current.onEdit?.();
  }, [emit]);

  // Before the area leaves the page, while it can still be read.
  useLayoutEffect(() => flush, [flush]);

  const run = useCallback(
    (change: () => boolean | void) => {
      busy.current = true;
      let changed: boolean | void;
      try {
        changed = change();
      } finally {
        busy.current = false;
      }
      if (changed !== false) emit();
    },
    [emit],
  );

  return { root, empty, emit, typed, flush, run, busy };
}
