import type { RefObject } from "react";
import { draggedScroll } from "./scrollRules";

/** A click on the track jumps to that fraction; dragging the thumb moves by the pointer's share of the track. */
export function SlimScrollbar({ row, thumb }: { row: RefObject<HTMLElement | null>; thumb: { width: number; left: number } }) {
  const range = () => (row.current ? row.current.scrollWidth - row.current.clientWidth : 0);
  return (
    <div
      data-testid="board-scrollbar"
      className="relative mx-4 mb-2 h-1.5 shrink-0 cursor-pointer rounded-full bg-white/10"
      onMouseDown={(e) => {
        const el = row.current;
        if (e.target !== e.currentTarget || !el) return;
        const box = e.currentTarget.getBoundingClientRect();
        el.scrollTo({ left: ((e.clientX - box.left) / box.width) * range() });
      }}
    >
      <div
        className="absolute inset-y-0 rounded-full bg-white/40 hover:bg-white/60"
        style={{ width: `${thumb.width}%`, left: `${thumb.left}%` }}
        onMouseDown={(e) => {
          const el = row.current;
          const track = e.currentTarget.parentElement?.getBoundingClientRect().width ?? 1;
          if (!el) return;
          e.preventDefault();
          const startX = e.clientX;
          const start = el.scrollLeft;
          const move = (m: MouseEvent) => el.scrollTo({ left: draggedScroll(start, m.clientX - startX, track, range()) });
          const up = () => {
            window.removeEventListener("mousemove", move);
            window.removeEventListener("mouseup", up);
          };
          window.addEventListener("mousemove", move);
          window.addEventListener("mouseup", up);
        }}
      />
    </div>
  );
}
