import { useEffect, useRef } from "react";
import { Layer, menuKeyDown, useMenuFocus } from "../shell";
import type { Card } from "./card";
import { menuPosition } from "./emojiSets";

export interface CardMenuActions {
  onOpen(): void;
  onRename(): void;
  onLink(): void;
  onUnlink(): void;
  onDelete(): void;
}

/** The right-click menu at the pointer, kept inside the window; any click, scroll or Escape closes it. */
export function CardMenu({ card, x, y, onClose, actions }: { card: Card; x: number; y: number; onClose(): void; actions: CardMenuActions }) {
  const menu = useRef<HTMLDivElement>(null);
  useMenuFocus(menu);
  useEffect(() => {
    const close = () => onClose();
    // Registered after the opening right click has passed. A right click closes
    // before it reaches the cards, so one on another card opens that card's menu.
    const timer = setTimeout(() => {
      window.addEventListener("click", close);
      window.addEventListener("contextmenu", close, true);
      window.addEventListener("scroll", close, true);
    });
    return () => {
      clearTimeout(timer);
      window.removeEventListener("click", close);
      window.removeEventListener("contextmenu", close, true);
      window.removeEventListener("scroll", close, true);
    };
  }, [onClose]);
  const items: [string, () => void, string?][] = [
    ["Open details", actions.onOpen],
    ["Rename", actions.onRename],
    [card.linkedNoteId ? "Change note" : "Link note", actions.onLink],
    ...(card.linkedNoteId ? ([["Unlink note", actions.onUnlink]] as [string, () => void][]) : []),
  ];
  return (
    <Layer level="dialog" onEscape={onClose}>
      <div ref={menu} role="menu" aria-label={`Task ${card.text}`} data-testid="card-menu" onKeyDown={menuKeyDown} className="fixed w-[200px] rounded-xl border border-white/10 bg-[#1c1c1e] py-1 text-sm text-white shadow-2xl" style={menuPosition(x, y, { width: window.innerWidth, height: window.innerHeight })}>
        <p className="truncate px-3 py-1.5 text-xs text-white/50">{card.text}</p>
        {items.map(([label, run]) => (
          <button key={label} type="button" role="menuitem" onClick={run} className="block w-full px-3 py-1.5 text-left hover:bg-white/10 focus-visible:bg-white/10 focus-visible:outline-none">
            {label}
          </button>
        ))}
        <hr className="my-1 border-white/10" />
        <button type="button" role="menuitem" onClick={actions.onDelete} className="block w-full px-3 py-1.5 text-left text-red-400 hover:bg-white/10 focus-visible:bg-white/10 focus-visible:outline-none">
          Delete
        </button>
      </div>
    </Layer>
  );
}
