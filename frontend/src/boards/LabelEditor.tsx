import { Plus, X } from "lucide-react";
import { useState } from "react";
import { LabelChip } from "./LabelChip";
import { TakeEscape } from "./TakeEscape";
import { LABEL_PALETTE, type Label } from "./taskFields";

export function LabelEditor({ labels, onChange }: { labels: readonly Label[]; onChange(labels: Label[]): void }) {
  const [adding, setAdding] = useState(false);
  const [color, setColor] = useState<string>(LABEL_PALETTE[0]);
  const [name, setName] = useState("");
  // Each new label starts from the first colour.
  const open = () => {
    setColor(LABEL_PALETTE[0]);
    setAdding(true);
  };
  return (
    <section data-testid="task-labels">
      <h3 className="mb-1 text-xs font-semibold tracking-wide text-white/60 uppercase">Labels</h3>
      <div className="flex flex-wrap items-center gap-1">
        {labels.map((label, i) => (
          <LabelChip key={i} label={label}>
            <button type="button" aria-label={`Remove label ${label.name}`} onClick={() => onChange(labels.filter((_, j) => j !== i))}>
              <X className="size-3" aria-hidden />
            </button>
          </LabelChip>
        ))}
        <button type="button" data-testid="label-add" onClick={open} className="flex items-center gap-1 rounded-full bg-white/10 px-2 py-0.5 text-xs text-white/70 hover:bg-white/15">
          <Plus className="size-3" aria-hidden /> Add
        </button>
      </div>
      {adding && (
        <div className="mt-2 flex items-center gap-2">
          <TakeEscape level="dialog" onEscape={() => setAdding(false)} />
          {LABEL_PALETTE.map((c) => (
            <button key={c} type="button" aria-label={`Colour ${c}`} aria-pressed={c === color} onClick={() => setColor(c)} className={`size-5 rounded-full ${c === color ? "ring-2 ring-white" : ""}`} style={{ backgroundColor: c }} />
          ))}
          <input
            autoFocus
            aria-label="Label name"
            data-testid="label-name"
            placeholder="Label name..."
            value={name}
            onChange={(e) => setName(e.target.value)}
            onKeyDown={(e) => {
              if (e.key !== "Enter" || !name.trim()) return;
              e.preventDefault();
              onChange([...labels, { name: name.trim(), color }]);
              setName("");
              setAdding(false);
            }}
            className="h-7 flex-1 rounded-md border border-white/10 bg-black/30 px-2 text-sm text-white placeholder:text-white/40 focus:outline-none focus:ring-2 focus:ring-primary"
          />
        </div>
      )}
    </section>
  );
}
