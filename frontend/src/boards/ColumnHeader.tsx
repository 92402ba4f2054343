import { Archive, Trash2 } from "lucide-react";
import type { DraggableProvidedDragHandleProps } from "@hello-pangea/dnd";
import type { ReactNode } from "react";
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
  /** Edit mode: the form takes the header's place, which stays the drag handle. */
  editForm?: ReactNode;
}

/**
 * The whole header is the drag handle. Its name is no button, since the drag
 * library never starts a drag on one: a press and move anywhere drags, a click
 * on the emoji, name or badge edits, and so does Enter on the focused header.
 * It holds buttons, so it is a group that can be dragged rather than the
 * library's button.
 */
export function ColumnHeader({ dragHandle, onEdit, editForm, ...shown }: ColumnHeaderProps) {
  return (
    <div
      {...dragHandle}
      role="group"
      aria-roledescription="draggable column"
      data-testid="column-header"
      aria-label={`Column ${shown.column.name}`}
      onKeyDown={(e) => e.key === "Enter" && e.target === e.currentTarget && onEdit()}
      className="group/header rounded-t-2xl focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-inset focus-visible:ring-primary"
    >
      {editForm ?? <HeaderContent {...shown} onEdit={onEdit} />}
    </div>
  );
}

function HeaderContent({ column, shown, hasCompleted, onEdit, onArchiveCompleted, onDelete }: Omit<ColumnHeaderProps, "dragHandle" | "editForm">) {
  const badge = countBadge(shown, column.wip_limit);
  const remove = async () => {
    if (await confirmAction("Delete this column?")) onDelete();
  };
  return (
    <div className="flex cursor-grab items-center gap-2 px-3 py-2">
      <span onClick={onEdit} title="Click to edit, drag to move" data-testid="column-title" className="group/title flex min-w-0 flex-1 cursor-pointer items-center gap-2">
        <span className="text-lg" data-testid="column-emoji">{column.emoji || DEFAULT_COLUMN_EMOJI}</span>
        <span className="truncate font-semibold text-white decoration-white/40 decoration-dotted underline-offset-4 group-hover/title:underline" data-testid="column-name">{column.name}</span>
        <span
          data-testid="column-badge"
          data-over={badge.over}
          title={badge.title}
          className={`rounded-full px-2 py-0.5 text-xs font-medium ${badge.over ? "bg-red-500 text-white" : "bg-white/10 text-white/70"}`}
        >
          {badge.text}
        </span>
      </span>
      <span className="flex gap-0.5 opacity-0 transition-opacity group-hover/header:opacity-100 group-focus-visible/header:opacity-100 focus-within:opacity-100">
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
