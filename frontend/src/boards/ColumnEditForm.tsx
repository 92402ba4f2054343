import { Check } from "lucide-react";
import { useState } from "react";
import type { ColumnRow } from "../data";
import type { ColumnChanges } from "./boardStore";
import { DEFAULT_COLUMN_EMOJI, digitsOnly, parseWipLimit } from "./columnRules";
import { EmojiPicker } from "./EmojiPicker";
import { TakeEscape } from "./TakeEscape";

interface ColumnEditFormProps {
  column: ColumnRow;
  onSave(changes: ColumnChanges): void;
  onDone(): void;
}

/** Edit mode of a column header: pending emoji, name and WIP limit until saved. */
export function ColumnEditForm({ column, onSave, onDone }: ColumnEditFormProps) {
  // The stored emoji as it is (maybe empty), so saving unchanged writes nothing.
  const [emoji, setEmoji] = useState(column.emoji);
  const [name, setName] = useState(column.name);
  const [wip, setWip] = useState(column.wip_limit ? String(column.wip_limit) : "");
  const [anchor, setAnchor] = useState<HTMLElement | null>(null);
  const save = () => {
    const limit = parseWipLimit(wip);
    const trimmed = name.trim();
    if (trimmed && (trimmed !== column.name || emoji !== column.emoji || limit !== column.wip_limit)) onSave({ name: trimmed, emoji, wip_limit: limit });
    onDone();
  };
  const onKey = (e: React.KeyboardEvent) => e.key === "Enter" && save();
  return (
    <div className="flex items-center gap-1 px-2 py-1.5" data-testid="column-edit">
      {!anchor && <TakeEscape onEscape={onDone} />}
      <button type="button" aria-label="Column emoji" aria-expanded={anchor !== null} onClick={(e) => setAnchor(anchor ? null : e.currentTarget)} className="flex size-8 shrink-0 items-center justify-center rounded-md text-lg hover:bg-white/10 focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary">
        {emoji || DEFAULT_COLUMN_EMOJI}
      </button>
      <input autoFocus aria-label="Column name" data-testid="column-name-field" value={name} onChange={(e) => setName(e.target.value)} onKeyDown={onKey} className="h-8 min-w-0 flex-1 rounded-md border border-white/15 bg-black/30 px-2 text-sm text-white focus:outline-none focus:ring-2 focus:ring-primary" />
      <input aria-label="WIP limit" data-testid="column-wip-field" placeholder="WIP" title="WIP limit: max tasks in this column (empty = no limit)" inputMode="numeric" value={wip} onChange={(e) => setWip(digitsOnly(e.target.value))} onKeyDown={onKey} className="h-8 w-12 rounded-md border border-white/15 bg-black/30 px-1 text-center text-sm text-white focus:outline-none focus:ring-2 focus:ring-primary" />
      <button type="button" aria-label="Save column" data-testid="column-save" onClick={save} className="flex size-8 shrink-0 items-center justify-center rounded-md text-green-400 hover:bg-white/10 focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary">
        <Check className="size-4" aria-hidden />
      </button>
      {anchor && <EmojiPicker anchor={anchor} onPick={setEmoji} onClose={() => setAnchor(null)} />}
    </div>
  );
}
