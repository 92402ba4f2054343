interface Props {
  count: number;
  onDelete(): void;
  onCancel(): void;
}

/** Floats over the lists while notes are selected. */
export function SelectionBar({ count, onDelete, onCancel }: Props) {
  if (count === 0) return null;
  return (
    <div
      role="toolbar"
      aria-label="Selected notes"
      data-testid="selection-bar"
      className="fixed bottom-20 left-1/2 z-30 flex -translate-x-1/2 items-center gap-3 rounded-full border border-white/10 bg-sidebar px-4 py-2 text-sm shadow-2xl"
    >
      <span data-testid="selection-count">{count} selected</span>
      <button type="button" className="rounded-full bg-red-500/15 px-3 py-1 text-red-400 hover:bg-red-500/25" onClick={onDelete}>
        Delete
      </button>
      <button type="button" className="rounded-full px-3 py-1 text-foreground/70 hover:bg-white/10" onClick={onCancel}>
        Cancel
      </button>
    </div>
  );
}
