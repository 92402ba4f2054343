// What the editor offers its host through `ref`.
import { useImperativeHandle, type Ref } from "react";
import { findOccurrence, setCheckboxShape, uncheckAll } from "../content";
import type { EditorHandle } from "../types";
import { insertNoteLink } from "./insertCommands";
import { scrollToMiddle } from "./scrollToMiddle";
import { caretInto, restoreSelection, selectRange } from "./selection";

interface HandleParts {
  root: React.RefObject<HTMLDivElement | null>;
  saved: React.RefObject<Range | null>;
  /** Keeps the selection toolbar away from a search match. */
  quiet: React.RefObject<boolean>;
  emit(): void;
  flush(): void;
  run(change: () => boolean | void): void;
}

export function useEditorHandle(ref: Ref<EditorHandle> | undefined, { root, saved, quiet, emit, flush, run }: HandleParts): void {
  useImperativeHandle(
    ref,
    () => {
      const reported = (changed: boolean) => {
        if (changed) emit();
        return changed;
      };
      return {
        focus: () => root.current?.focus(),
        focusEnd: () => {
          const area = root.current;
          if (!area) return;
          area.focus();
          caretInto(area, true);
        },
        insertNoteLink: (id, title) => {
          const area = root.current;
          if (!area) return;
          restoreSelection(area, saved.current);
          run(() => insertNoteLink(area, id, title));
        },
        getEditorEl: () => root.current,
        flush,
        findAndSelect: (text, index) => {
          const area = root.current;
          const range = area ? findOccurrence(area, text, index) : null;
          if (!area || !range) return;
          quiet.current = true;
          selectRange(range);
          scrollToMiddle(range, area);
        },
        uncheckAllCheckboxes: () => reported(!!root.current && uncheckAll(root.current)),
        setAllCheckboxesStyle: (shape) => reported(!!root.current && setCheckboxShape(root.current, shape)),
      };
    },
    [root, saved, quiet, emit, flush, run],
  );
}
