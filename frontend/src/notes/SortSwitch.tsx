import type { SortMode } from "./noteRecords";

const modes: Array<{ mode: SortMode; label: string }> = [
  { mode: "date", label: "Date" },
  { mode: "name", label: "Name" },
  { mode: "custom", label: "Custom" },
];

/** "Date", "Name", "Custom" in a list header; the active one is highlighted. */
export function SortSwitch({ mode, onChange }: { mode: SortMode; onChange(mode: SortMode): void }) {
  return (
    <div role="group" aria-label="Sort notes by" className="flex items-center gap-0.5 rounded-md bg-white/5 p-0.5">
      {modes.map((m) => (
        <button
          key={m.mode}
          type="button"
          aria-pressed={m.mode === mode}
          data-testid={`sort-${m.mode}`}
          className={`rounded px-2 py-0.5 text-[11px] font-medium focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary ${m.mode === mode ? "bg-primary text-primary-foreground" : "text-foreground/60 hover:text-foreground"}`}
          onClick={() => onChange(m.mode)}
        >
          {m.label}
        </button>
      ))}
    </div>
  );
}
