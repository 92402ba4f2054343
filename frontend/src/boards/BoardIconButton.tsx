import { LayoutGrid } from "lucide-react";
import { useState } from "react";
import type { BoardRow } from "../data";
import { EmojiPicker } from "./EmojiPicker";

interface BoardIconButtonProps {
  board: BoardRow | undefined;
  onIcon(icon: string | null): void;
}

export function BoardIconButton({ board, onIcon }: BoardIconButtonProps) {
  const [anchor, setAnchor] = useState<HTMLElement | null>(null);
  return (
    <>
      <button
        type="button"
        title="Change board icon"
        aria-label="Change board icon"
        data-testid="board-icon"
        disabled={!board}
        aria-expanded={anchor !== null}
        onClick={(e) => setAnchor(anchor ? null : e.currentTarget)}
        className="flex size-9 items-center justify-center rounded-lg text-2xl hover:bg-white/10 focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary"
      >
        {board?.icon ? (
          board.icon
        ) : (
          <span className="flex size-8 items-center justify-center rounded-lg bg-orange-500 text-white">
            <LayoutGrid className="size-4" aria-hidden />
          </span>
        )}
      </button>
      {anchor && (
        <EmojiPicker anchor={anchor} onPick={onIcon} onClose={() => setAnchor(null)} onRemove={board?.icon ? () => onIcon(null) : undefined} />
      )}
    </>
  );
}
