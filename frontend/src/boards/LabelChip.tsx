import type { ReactNode } from "react";
import type { Label } from "./taskFields";

/** The label's name in its colour, on its colour with alpha 22, bordered with alpha 55. */
export function LabelChip({ label, children, onClick, active }: { label: Label; children?: ReactNode; onClick?: () => void; active?: boolean }) {
  const style = { color: label.color, backgroundColor: `${label.color}22`, borderColor: `${label.color}55` };
  const classes = `inline-flex items-center gap-1 rounded-full border px-2 py-0.5 text-[11px] font-medium ${active ? "ring-2 ring-white/60" : ""}`;
  return onClick ? (
    <button type="button" aria-pressed={active} data-testid="label-chip" onClick={onClick} className={classes} style={style}>
      {label.name}
      {children}
    </button>
  ) : (
    <span data-testid="label-chip" className={classes} style={style}>
      {label.name}
      {children}
    </span>
  );
}
