// The editable area's markup ↔ the stored form: placed once on mount, reported after every change.
import { useCallback, useLayoutEffect, useRef, useState } from "react";
import { splitTopLevelLines, toEditorMarkup, toStoredContent } from "../content";
import { sanitizeMarkup } from "../../services/markup";

const BLANK = /^(?:\s|<br>|\u200b)*$/;

export function useContentSync(initialContent: string, onChange: (content: string) => void) {
  const root = useRef<HTMLDivElement>(null);
  const [empty, setEmpty] = useState(() => BLANK.test(initialContent));
  const report = useRef(onChange);
  useLayoutEffect(() => {
    report.current = onChange;
  });
  // Commands fire input events of their own; while one runs they are not reported separately.
  const busy = useRef(false);

  // The initial content only: the host remounts the editor for another note.
  const initial = useRef(initialContent);
  useLayoutEffect(() => {
    if (!root.current) return;
    root.current.innerHTML = sanitizeMarkup(toEditorMarkup(initial.current));
    splitTopLevelLines(root.current);
  }, []);

  /** One serialisation and one transform per change: this is the keystroke path. */
  const emit = useCallback(() => {
    const area = root.current;
    if (!area) return;
    const stored = toStoredContent(area.innerHTML);
    setEmpty(BLANK.test(stored));
    report.current(stored);
  }, []);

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

  return { root, empty, emit, run, busy };
}
