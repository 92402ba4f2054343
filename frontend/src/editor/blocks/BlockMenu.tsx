import { useEffect, useRef } from "react";
import { Layer, menuKeyDown } from "../../shell";
import type { MenuChoice } from "./edits";

const choices: ReadonlyArray<[MenuChoice, string]> = [
  ["p", "Text"],
  ["h1", "Heading 1"],
  ["h2", "Heading 2"],
  ["h3", "Heading 3"],
  ["checkbox", "Checkbox"],
  ["table", "Table 2×2"],
  ["divider", "Divider"],
];

interface BlockMenuProps {
  at: { left: number; top: number };
  onChoose(choice: MenuChoice): void;
  onClose(): void;
}

/** The "/" menu beside an empty block; arrows move, Enter picks, Escape or a click elsewhere closes. */
export function BlockMenu({ at, onChoose, onClose }: BlockMenuProps) {
  const list = useRef<HTMLDivElement>(null);
  useEffect(() => list.current?.querySelector<HTMLElement>("button")?.focus(), []);
  return (
    <Layer level="dialog" onEscape={onClose}>
      <div className="fixed inset-0" onMouseDown={onClose} aria-hidden />
      <div
        ref={list}
        role="menu"
        aria-label="Blocks"
        data-testid="block-menu"
        onKeyDown={menuKeyDown}
        style={{ position: "fixed", left: at.left, top: at.top }}
        className="flex w-48 flex-col rounded-xl border border-white/10 bg-sidebar p-1.5 text-sm text-foreground shadow-2xl shadow-black/50"
      >
        <div className="px-2 pt-1 pb-1.5 text-xs font-medium text-white/50">Blocks</div>
        {choices.map(([choice, label]) => (
          <button
            key={choice}
            type="button"
            role="menuitem"
            onMouseDown={(e) => e.preventDefault()}
            onClick={() => onChoose(choice)}
            className="rounded-md px-2 py-1.5 text-left hover:bg-white/10 focus-visible:bg-white/10 focus-visible:outline-none"
          >
            {label}
          </button>
        ))}
      </div>
    </Layer>
  );
}
