import { useRef } from "react";

const MIN = 30;
const MAX = 70;
export const clampDivider = (percent: number) => Math.min(MAX, Math.max(MIN, percent));

/** The bar between the two editor panes; dragging it moves the split between 30 % and 70 % of the window. */
export function SplitDivider({ percent, onChange }: { percent: number; onChange(percent: number): void }) {
  const dragging = useRef(false);
  return (
    <div
      role="separator"
      aria-orientation="vertical"
      aria-valuenow={Math.round(percent)}
      aria-valuemin={MIN}
      aria-valuemax={MAX}
      aria-label="Resize panes"
      tabIndex={0}
      data-testid="split-divider"
      className="w-1.5 shrink-0 cursor-col-resize bg-white/5 transition-colors hover:bg-primary/50 focus-visible:bg-primary/60 focus-visible:outline-none"
      onPointerDown={(event) => {
        dragging.current = true;
        event.currentTarget.setPointerCapture(event.pointerId);
      }}
      onPointerMove={(event) => {
        if (dragging.current) onChange(clampDivider((event.clientX / window.innerWidth) * 100));
      }}
      onPointerUp={() => {
        dragging.current = false;
      }}
      onKeyDown={(event) => {
        if (event.key === "ArrowLeft") onChange(clampDivider(percent - 2));
        if (event.key === "ArrowRight") onChange(clampDivider(percent + 2));
      }}
    />
  );
}
