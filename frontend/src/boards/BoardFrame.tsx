import { Loader2, X } from "lucide-react";
import { useState, type RefObject } from "react";
import { BoardHeader } from "./BoardHeader";
import { useBoardUi } from "./boardContext";
import { ColumnsArea } from "./ColumnsArea";
import { distinctLabels, filterActive, NO_FILTER, passesFilter, type CardFilter } from "./filterRules";
import { FilterRow } from "./FilterRow";

interface BoardFrameProps {
  loading: boolean;
  onClose(): void;
  row: RefObject<HTMLDivElement | null>;
  onArchived(): void;
}

export function BoardFrame({ loading, onClose, row, onArchived }: BoardFrameProps) {
  const { tasks, today } = useBoardUi();
  const [filter, setFilter] = useState<CardFilter>(NO_FILTER);
  if (loading)
    return (
      <div data-testid="boards-loading" className="flex h-full flex-col">
        <header className="flex items-center justify-between border-b border-white/10 px-4 py-3">
          <h2 className="text-lg font-semibold">Tasks</h2>
          <button type="button" aria-label="Close tasks" onClick={onClose} className="rounded-md p-1.5 text-white/60 hover:bg-white/10">
            <X className="size-5" aria-hidden />
          </button>
        </header>
        <div className="flex flex-1 items-center justify-center">
          <Loader2 className="size-8 animate-spin text-primary" aria-label="Loading" />
        </div>
      </div>
    );
  const shown = filterActive(filter) ? tasks.cards.filter((c) => passesFilter(c, filter, today)) : tasks.cards;
  return (
    <>
      <BoardHeader tasks={tasks} onClose={onClose} />
      <FilterRow filter={filter} onFilter={setFilter} labels={distinctLabels(tasks.cards)} shown={shown.length} total={tasks.cards.length} onArchived={onArchived} />
      <ColumnsArea shown={shown} scrollRow={row} />
    </>
  );
}
