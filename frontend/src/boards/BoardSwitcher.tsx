import { Check, X } from "lucide-react";
import { useState } from "react";
import type { BoardRow } from "../data";

export const NEW_BOARD = "__new-board__";

interface BoardSwitcherProps {
  boards: readonly BoardRow[];
  currentId: string | null;
  renaming: boolean;
  onChoose(id: string): void;
  onNew(): void;
  onRename(name: string): void;
  onStopRenaming(): void;
}

/** The drop-down of boards, or the rename field in its place. */
export function BoardSwitcher({ boards, currentId, renaming, onChoose, onNew, onRename, onStopRenaming }: BoardSwitcherProps) {
  const current = boards.find((b) => b.id === currentId);
  if (renaming && current) return <RenameField initial={current.name} onRename={onRename} onClose={onStopRenaming} />;
  return (
    <select
      aria-label="Board"
      data-testid="board-switcher"
      value={currentId ?? ""}
      onChange={(e) => (e.target.value === NEW_BOARD ? onNew() : onChoose(e.target.value))}
      className="h-9 max-w-64 rounded-lg border border-white/10 bg-black/30 px-2 text-base font-semibold text-white focus:outline-none focus:ring-2 focus:ring-primary"
    >
      {boards.map((b) => (
        <option key={b.id} value={b.id}>
          {b.name}
        </option>
      ))}
      <option value={NEW_BOARD}>+ New Board</option>
    </select>
  );
}

function RenameField({ initial, onRename, onClose }: { initial: string; onRename(name: string): void; onClose(): void }) {
  const [text, setText] = useState(initial);
  const confirm = () => {
    if (text.trim()) onRename(text);
    onClose();
  };
  return (
    <span className="flex items-center gap-1">
      <input
        autoFocus
        aria-label="Board name"
        data-testid="board-rename"
        value={text}
        onChange={(e) => setText(e.target.value)}
        onKeyDown={(e) => {
          if (e.key === "Enter") confirm();
          if (e.key === "Escape") {
            e.stopPropagation();
            onClose();
          }
        }}
        className="h-9 rounded-lg border border-white/15 bg-black/30 px-2 text-white focus:outline-none focus:ring-2 focus:ring-primary"
      />
      <button type="button" aria-label="Confirm rename" onClick={confirm} className="rounded-md p-1.5 text-green-400 hover:bg-white/10">
        <Check className="size-4" aria-hidden />
      </button>
      <button type="button" aria-label="Cancel rename" onClick={onClose} className="rounded-md p-1.5 text-white/60 hover:bg-white/10">
        <X className="size-4" aria-hidden />
      </button>
    </span>
  );
}
