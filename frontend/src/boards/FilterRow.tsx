import { Archive, Search } from "lucide-react";
import { filterActive, NO_FILTER, type CardFilter } from "./filterRules";
import { LabelChip } from "./LabelChip";
import type { Label } from "./taskFields";

interface FilterRowProps {
  filter: CardFilter;
  onFilter(filter: CardFilter): void;
  labels: readonly Label[];
  shown: number;
  total: number;
  onArchived(): void;
}

export function FilterRow({ filter, onFilter, labels, shown, total, onArchived }: FilterRowProps) {
  return (
    <div className="flex flex-wrap items-center gap-2 border-b border-white/5 px-4 py-2" data-testid="board-filter">
      <label className="relative">
        <Search className="pointer-events-none absolute top-1/2 left-2 size-3.5 -translate-y-1/2 text-white/40" aria-hidden />
        <input aria-label="Filter tasks" placeholder="Filter tasks..." data-testid="filter-text" value={filter.text} onChange={(e) => onFilter({ ...filter, text: e.target.value })} className="h-8 w-52 rounded-lg border border-white/10 bg-black/30 pr-2 pl-7 text-sm text-white placeholder:text-white/40 focus:outline-none focus:ring-2 focus:ring-primary" />
      </label>
      <button type="button" aria-pressed={filter.overdue} data-testid="filter-overdue" onClick={() => onFilter({ ...filter, overdue: !filter.overdue })} className={`rounded-full px-3 py-1 text-xs font-medium ${filter.overdue ? "bg-red-500 text-white" : "bg-white/10 text-white/70 hover:bg-white/15"}`}>
        Overdue
      </button>
      {labels.map((label) => (
        <LabelChip key={label.name} label={label} active={filter.label === label.name} onClick={() => onFilter({ ...filter, label: filter.label === label.name ? null : label.name })} />
      ))}
      {filterActive(filter) && (
        <button type="button" data-testid="filter-clear" onClick={() => onFilter(NO_FILTER)} className="rounded-full px-3 py-1 text-xs text-white/70 hover:bg-white/10">
          Clear ({shown}/{total})
        </button>
      )}
      <button type="button" data-testid="open-archived" onClick={onArchived} className="ml-auto flex items-center gap-1 rounded-lg px-3 py-1 text-xs text-white/70 hover:bg-white/10">
        <Archive className="size-3.5" aria-hidden /> Archived
      </button>
    </div>
  );
}
