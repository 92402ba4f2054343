import { useMemo, useState, type RefObject } from "react";
import type { EditorHandle } from "../types";
import { clampMatch, countMatches, stepMatch } from "./findInNote";

export interface FindState {
  open: boolean;
  text: string;
  /** The chosen match, -1 for none. */
  index: number;
  count: number;
  /** Grows with every request to open the bar, so an open bar takes the focus again. */
  opened: number;
  openBar(): void;
  closeBar(): void;
  setText(text: string): void;
  step(backward: boolean): void;
}

export function useFindInNote(content: string, editor: RefObject<EditorHandle | null>): FindState {
  const [opened, setOpened] = useState(0);
  const open = opened > 0;
  const [text, setSearch] = useState("");
  const [chosen, setChosen] = useState(-1);
  const count = useMemo(() => (open ? countMatches(content, text) : 0), [open, content, text]);
  // The content may have changed since the choice was made.
  const index = clampMatch(chosen, count);

  return {
    open,
    text,
    index,
    count,
    opened,
    openBar: () => setOpened((n) => n + 1),
    closeBar: () => {
      setSearch("");
      setChosen(-1);
      setOpened(0);
    },
    setText: (next) => {
      setSearch(next);
      const first = countMatches(content, next) > 0 ? 0 : -1;
      setChosen(first);
      if (first === 0) editor.current?.findAndSelect(next, 0);
    },
    step: (backward) => {
      const next = stepMatch(index, count, backward);
      if (next === -1) return;
      setChosen(next);
      editor.current?.findAndSelect(text, next);
    },
  };
}
