import { useCallback, type RefObject } from "react";
import { runCommand } from "./caret";
import { insertAfter, isBlankContent, previousTextBlock, removeBlock } from "./edits";
import { emptyTextBlock, type Block } from "./model";

interface KeyDeps {
  current: RefObject<Block[]>;
  apply(edit: (blocks: Block[]) => Block[]): void;
  focusLater(id: string): void;
  openMenu(id: string, at: { left: number; top: number }): void;
}

const MENU_WIDTH = 200;
const MENU_HEIGHT = 300;

/** Enter, Shift+Enter, Backspace and "/" inside a text block. */
export function useBlockKeys({ current, apply, focusLater, openMenu }: KeyDeps) {
  return useCallback(
    (id: string, event: React.KeyboardEvent<HTMLElement>) => {
      if (event.nativeEvent.isComposing) return;
      const blank = isBlankContent(event.currentTarget.innerHTML);
      if (event.key === "/" && blank) {
        event.preventDefault();
        const box = event.currentTarget.getBoundingClientRect();
        const below = box.bottom + 4 + MENU_HEIGHT <= window.innerHeight;
        openMenu(id, {
          left: Math.max(8, Math.min(box.left, window.innerWidth - MENU_WIDTH - 8)),
          top: below ? box.bottom + 4 : Math.max(8, box.top - MENU_HEIGHT - 4),
        });
      } else if (event.key === "Enter" && event.shiftKey) {
        event.preventDefault();
        runCommand("insertLineBreak");
      } else if (event.key === "Enter") {
        event.preventDefault();
        const block = emptyTextBlock();
        apply((blocks) => insertAfter(blocks, id, block));
        focusLater(block.id);
      } else if (event.key === "Backspace" && blank) {
        // The first block has nowhere to send the caret, so it stays.
        const previous = previousTextBlock(current.current, id);
        if (!previous) return;
        event.preventDefault();
        apply((blocks) => removeBlock(blocks, id));
        focusLater(previous.id);
      }
    },
    [current, apply, focusLater, openMenu],
  );
}
