import { plainTitle } from "../services/markup";
import { dangerButton, secondaryButton } from "../shell";
import { localDateTime } from "./localDateTime";
import type { TrashEntry } from "./trashStore";

interface TrashEntryRowProps {
  entry: TrashEntry;
  onRestore(): void;
  onDeleteForever(): void;
}

export function TrashEntryRow({ entry, onRestore, onDeleteForever }: TrashEntryRowProps) {
  return (
    <li data-testid="trash-entry" className="flex items-center gap-3 rounded-lg border border-white/10 bg-black/20 px-3 py-2">
      <div className="min-w-0 flex-1">
        <p data-testid="trash-entry-title" className="truncate text-sm font-medium">
          {plainTitle(entry.title) || "Untitled"}
        </p>
        <p className="text-xs text-foreground/50">{localDateTime(entry.deleted_at)}</p>
      </div>
      <button type="button" data-testid="trash-restore" className={secondaryButton} onClick={onRestore}>
        Restore
      </button>
      <button type="button" data-testid="trash-delete-forever" className={dangerButton} onClick={onDeleteForever}>
        Delete forever
      </button>
    </li>
  );
}
