import { CheckCheck, Pencil, Trash2 } from "lucide-react";
import type { ReminderRow } from "../data";
import { ReminderEditor } from "./ReminderEditor";
import type { ReminderEdit } from "./useReminderEdit";

interface ReminderItemProps {
  reminder: ReminderRow;
  past: boolean;
  edit: ReminderEdit;
  onDelete: (id: string) => void;
}

const iconButton =
  "rounded-md p-1.5 text-white/60 hover:bg-white/10 hover:text-white focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary";

export function ReminderItem({ reminder, past, edit, onDelete }: ReminderItemProps) {
  const editing = edit.draft?.id === reminder.id;
  const marked = reminder.completed || past;
  return (
    <li
      className={`group relative rounded-lg bg-white/5 px-3 py-2 ${past && !reminder.completed ? "opacity-50" : ""}`}
      data-testid="reminder-item"
      data-past={past}
      data-completed={reminder.completed}
    >
      {editing ? (
        <ReminderEditor edit={edit} />
      ) : (
        <>
          <p className="whitespace-pre-wrap break-words pr-14 text-sm text-white">{reminder.text}</p>
          <div className="mt-1 flex items-center justify-end gap-1 text-xs text-white/50">
            <span data-testid="reminder-time-label">{reminder.time}</span>
            {marked && <CheckCheck className="size-4 text-sky-400" aria-label="Done or past" data-testid="reminder-check" />}
          </div>
          <div className="absolute right-2 top-1.5 flex gap-0.5 opacity-0 transition-opacity group-focus-within:opacity-100 group-hover:opacity-100">
            <button type="button" className={iconButton} aria-label="Edit reminder" data-testid="reminder-edit" onClick={() => edit.start(reminder)}>
              <Pencil className="size-3.5" aria-hidden="true" />
            </button>
            <button type="button" className={iconButton} aria-label="Delete reminder" data-testid="reminder-delete" onClick={() => onDelete(reminder.id)}>
              <Trash2 className="size-3.5" aria-hidden="true" />
            </button>
          </div>
        </>
      )}
    </li>
  );
}
