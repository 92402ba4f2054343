import { Archive, Link2, Trash2, X } from "lucide-react";
import { confirmAction } from "../shell";
import { useBoardUi } from "./boardContext";
import type { Card } from "./card";

interface TaskDialogHeaderProps {
  card: Card;
  /** Leaves without saving the pending edits. */
  onLink(): void;
  /** Saves, then closes. */
  onClose(): void;
  /** Closes without saving. */
  onDone(): void;
}

const iconButton = "rounded-md p-1.5 text-white/60 hover:bg-white/10 hover:text-white focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary";

export function TaskDialogHeader({ card, onLink, onClose, onDone }: TaskDialogHeaderProps) {
  const { tasks } = useBoardUi();
  const remove = async () => {
    if (!(await confirmAction("Delete this task?"))) return;
    if (await tasks.deleteTask(card.id)) onDone();
  };
  return (
    <div className="flex items-center gap-1">
      <span className="rounded-full bg-primary/20 px-2 py-0.5 text-xs font-semibold text-primary">Task</span>
      <button type="button" data-testid="task-link-note" onClick={onLink} className="ml-2 flex items-center gap-1 rounded-md px-2 py-1 text-xs text-white/70 hover:bg-white/10">
        <Link2 className="size-3.5" aria-hidden /> {card.linkedNoteId ? "Change note" : "Link note"}
      </button>
      <span className="ml-auto flex gap-0.5">
        <button type="button" title="Archive task" aria-label="Archive task" data-testid="task-archive" className={iconButton} onClick={() => void tasks.updateTask(card.id, { is_archived: true }).then(onDone)}>
          <Archive className="size-4" aria-hidden />
        </button>
        <button type="button" title="Delete" aria-label="Delete" data-testid="task-delete" className={iconButton} onClick={() => void remove()}>
          <Trash2 className="size-4" aria-hidden />
        </button>
        <button type="button" title="Close" aria-label="Close" data-testid="task-close" className={iconButton} onClick={onClose}>
          <X className="size-4" aria-hidden />
        </button>
      </span>
    </div>
  );
}
