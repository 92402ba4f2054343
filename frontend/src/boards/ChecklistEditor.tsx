import { X } from "lucide-react";
import { useState } from "react";
import type { ChecklistItem } from "./taskFields";

export function ChecklistEditor({ items, onChange }: { items: readonly ChecklistItem[]; onChange(items: ChecklistItem[]): void }) {
  const [text, setText] = useState("");
  const done = items.filter((i) => i.done).length;
  return (
    <section data-testid="task-checklist">
      <h3 className="mb-1 text-xs font-semibold tracking-wide text-white/60 uppercase">
        Checklist{items.length > 0 && ` · ${done}/${items.length}`}
      </h3>
      <ul>
        {items.map((item, i) => (
          <li key={i} className="group flex items-center gap-2 py-0.5">
            <input type="checkbox" aria-label={item.text} checked={item.done} onChange={() => onChange(items.map((it, j) => (j === i ? { ...it, done: !it.done } : it)))} className="accent-orange-500" />
            <span className={`flex-1 text-sm ${item.done ? "text-white/40 line-through" : ""}`}>{item.text}</span>
            <button type="button" aria-label={`Remove ${item.text}`} onClick={() => onChange(items.filter((_, j) => j !== i))} className="rounded p-0.5 text-white/50 opacity-0 group-hover:opacity-100 focus-visible:opacity-100 hover:text-red-400">
              <X className="size-3.5" aria-hidden />
            </button>
          </li>
        ))}
      </ul>
      <input
        aria-label="Add checklist item"
        data-testid="checklist-add"
        placeholder="+ Add item, press Enter"
        value={text}
        onChange={(e) => setText(e.target.value)}
        onKeyDown={(e) => {
          if (e.key !== "Enter" || !text.trim()) return;
          e.preventDefault();
          onChange([...items, { text: text.trim(), done: false }]);
          setText("");
        }}
        className="mt-1 w-full rounded-md border border-white/10 bg-black/30 px-2 py-1 text-sm text-white placeholder:text-white/40 focus:outline-none focus:ring-2 focus:ring-primary"
      />
    </section>
  );
}
