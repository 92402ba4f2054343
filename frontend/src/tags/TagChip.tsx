import { Hash, X } from "lucide-react";

// The name in the text colour, which keeps its contrast in every theme; the primary colour marks the chip.
const chip = "inline-flex max-w-[10rem] min-w-0 items-center gap-0.5 rounded-full border border-primary/40 bg-primary/10 text-foreground";
const ring = "focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary";

interface TagChipProps {
  name: string;
  /** A click filters the lists to the tag. */
  onClick?: (() => void) | undefined;
  /** Shows a remove button; `removeLabel` names it. */
  onRemove?: (() => void) | undefined;
  removeLabel?: string;
  small?: boolean;
}

/** One tag: its name after a hash mark, a button when it filters, with a remove button when it can go. */
export function TagChip({ name, onClick, onRemove, removeLabel, small = false }: TagChipProps) {
  const size = small ? "px-1.5 py-px text-[10px]" : "px-2 py-0.5 text-xs";
  const label = (
    <>
      <Hash aria-hidden className={`shrink-0 text-primary ${small ? "size-2.5" : "size-3"}`} />
      <span className="truncate">{name}</span>
    </>
  );
  return (
    <span data-testid="tag-chip" data-tag={name} className={`${chip} ${onRemove ? "pr-0.5" : ""}`}>
      {onClick ? (
        <button type="button" title={`Show notes tagged ${name}`} aria-label={`Filter by tag ${name}`} onClick={onClick} className={`inline-flex min-w-0 items-center gap-0.5 rounded-full hover:bg-primary/20 ${size} ${ring}`}>
          {label}
        </button>
      ) : (
        <span className={`inline-flex min-w-0 items-center gap-0.5 ${size}`}>{label}</span>
      )}
      {onRemove && (
        <button type="button" aria-label={removeLabel ?? `Remove tag ${name}`} data-testid="tag-remove" onClick={onRemove} className={`rounded-full p-0.5 text-foreground/70 hover:bg-primary/25 hover:text-foreground ${ring}`}>
          <X aria-hidden className="size-3" />
        </button>
      )}
    </span>
  );
}
