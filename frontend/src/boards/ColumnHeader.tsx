import { Archive, Trash2 } from "lucide-react";
import type { DraggableProvidedDragHandleProps } from "@hello-pangea/dnd";
import type { ColumnRow } from "../data";
import { confirmAction } from "../shell";
import { countBadge, DEFAULT_COLUMN_EMOJI } from "./columnRules";

interface ColumnHeaderProps {
  column: ColumnRow;
  shown: number;
  hasCompleted: boolean;
  dragHandle: DraggableProvidedDragHandleProps | null;
  onEdit(): void;
  onArchiveCompleted(): void;
  onDelete(): void;
}

/** Emoji, name and count badge; a click on any of them edits the column. */
export function ColumnHeader({ column, shown, hasCompleted, dragHandle, onEdit, onArchiveCompleted, onDelete }: ColumnHeaderProps) {
  const badge = countBadge(shown, column.wip_limit);
  const remove = async () => {
    if (await confirmAction("Delete this column?")) onDelete();
  };
  return (
    <div {...dragHandle} data-testid="column-header" className="group/header flex items-center gap-2 px-3 py-2">
      <button type="button" onClick={onEdit} aria-label={`Edit column ${column.name}`} className="flex min-w-0 flex-1 items-center gap-2 text-left">
        <span className="text-lg" data-testid="column-emoji">{column.emoji || DEFAULT_COLUMN_EMOJI}</span>
        <span className="truncate font-semibold text-white" data-testid="column-name">{column.name}</span>
        <span
          data-testid="column-badge"
          data-over={badge.over}
          title={badge.title}
          className={`rounded-full px-2 py-0.5 text-xs font-medium ${badge.over ? "bg-red-500 text-white" : "bg-white/10 text-white/70"}`}
        >
          {badge.text}
        </span>
      </button>
      <span className="flex gap-0.5 opacity-0 transition-opacity group-hover/header:opacity-100 focus-within:opacity-100">
        {hasCompleted && (
          <button type="button" title="Archive completed tasks" aria-label="Archive completed tasks" data-testid="column-archive" onClick={onArchiveCompleted} className="rounded-md p-1 text-white/60 hover:bg-white/10 hover:text-white">
            <Archive className="size-4" aria-hidden />
          </button>
        )}
        <button type="button" title="Delete column" aria-label="Delete column" data-testid="column-delete" onClick={() => void remove()} className="rounded-md p-1 text-white/60 hover:bg-white/10 hover:text-red-400">
          <Trash2 className="size-4" aria-hidden />
        </button>
      </span>
    </div>
  );
}
