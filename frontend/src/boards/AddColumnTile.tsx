import { useState } from "react";
import { primaryButton, secondaryButton } from "../shell";
import { TakeEscape } from "./TakeEscape";

/** The dashed tile after the last column; a small form once clicked. */
export function AddColumnTile({ onAdd }: { onAdd(name: string): void }) {
  const [open, setOpen] = useState(false);
  const [name, setName] = useState("");
  const close = () => {
    setName("");
    setOpen(false);
  };
  const add = () => {
    if (name.trim()) onAdd(name.trim());
    close();
  };
  if (!open)
    return (
      <button type="button" data-testid="add-column" onClick={() => setOpen(true)} className="flex h-24 w-[300px] shrink-0 items-center justify-center rounded-2xl border-2 border-dashed border-white/15 text-white/50 hover:border-white/30 hover:text-white">
        + Add Column
      </button>
    );
  return (
    <div className="w-[300px] shrink-0 rounded-2xl border border-white/10 bg-sidebar p-3">
      <TakeEscape onEscape={close} />
      <input autoFocus aria-label="Column name" data-testid="add-column-field" placeholder="Column name..." value={name} onChange={(e) => setName(e.target.value)} onKeyDown={(e) => e.key === "Enter" && add()} className="h-9 w-full rounded-lg border border-white/15 bg-black/30 px-2 text-sm text-white placeholder:text-white/40 focus:outline-none focus:ring-2 focus:ring-primary" />
      <div className="mt-2 flex justify-end gap-2">
        <button type="button" className={secondaryButton} onClick={close}>
          Cancel
        </button>
        <button type="button" className={primaryButton} onClick={add}>
          Add
        </button>
      </div>
    </div>
  );
}
