import { X } from "lucide-react";
import { useRef, useState } from "react";
import { Layer, useOutsidePress } from "../shell";
import { NewReminderForm } from "./NewReminderForm";
import { deleteReminder } from "./reminderStore";
import { ReminderList } from "./ReminderList";
import { useNewReminder } from "./useNewReminder";
import { useReminderEdit } from "./useReminderEdit";
import { useReminderList } from "./useReminderList";

interface RemindersPanelProps {
  open: boolean;
  onClose: () => void;
}

/**
 * Stays mounted with the dashboard so the list follows the host's events while
 * closed; draws the 350 px panel at the left edge only while open.
 */
export function RemindersPanel({ open, onClose }: RemindersPanelProps) {
  const { reminders, reload } = useReminderList();
  const form = useNewReminder(reload);
  const edit = useReminderEdit(reload);
  const panel = useRef<HTMLElement>(null);
  const [wasOpen, setWasOpen] = useState(open);
  if (wasOpen !== open) {
    // Closing forgets the unsent message, day and time (repeat stays) and any edit.
    setWasOpen(open);
    if (!open) {
      form.clear();
      edit.cancel();
    }
  }
  useOutsidePress(panel, open, onClose, (target) => target.closest("[data-reminder-date-picker]") !== null);

  if (!open) return null;
  const remove = (id: string) => void deleteReminder(id).then((ok) => ok && reload());
  // Escape closes the innermost thing first: the editor, then the date picker, then the panel.
  const escape = edit.draft ? edit.cancel : form.picking ? () => form.setPicking(false) : onClose;
  return (
    <Layer level="dashboard" onEscape={escape}>
      <aside
        ref={panel}
        aria-label="Reminders"
        data-testid="reminders-panel"
        className="fixed inset-y-0 left-0 flex w-[350px] flex-col border-r border-white/10 bg-black text-white shadow-2xl"
      >
        <header className="flex items-center justify-between border-b border-white/10 px-4 py-3">
          <h2 className="text-base font-semibold">Reminders</h2>
          <button
            type="button"
            aria-label="Close reminders"
            className="rounded-md p-1.5 text-white/60 hover:bg-white/10 hover:text-white focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary"
            onClick={onClose}
          >
            <X className="size-4" aria-hidden="true" />
          </button>
        </header>
        <NewReminderForm form={form} />
        <div className="min-h-0 flex-1 overflow-y-auto">
          <ReminderList reminders={reminders} edit={edit} onDelete={remove} />
        </div>
      </aside>
    </Layer>
  );
}
