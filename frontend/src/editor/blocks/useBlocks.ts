import { useCallback, useLayoutEffect, useRef, useState } from "react";
import type { Block } from "./model";
import { readBlocks } from "./read";
import { writeBlocks } from "./write";

/** The block list, read once from the stored form; every edit writes the whole content again. */
export function useBlocks(initialContent: string, onChange: (content: string) => void) {
  const [blocks, setBlocks] = useState(() => readBlocks(initialContent));
  const current = useRef(blocks);
  const changed = useRef(onChange);
  useLayoutEffect(() => {
    changed.current = onChange;
  });
  const apply = useCallback((edit: (blocks: Block[]) => Block[]) => {
    const next = edit(current.current);
    current.current = next;
    setBlocks(next);
    changed.current(writeBlocks(next));
  }, []);
  return { blocks, apply, current };
}
