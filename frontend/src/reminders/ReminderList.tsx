import type { ReminderRow } from "../data";
import { groupReminders, isPast } from "./reminderRules";
import { ReminderItem } from "./ReminderItem";
import type { ReminderEdit } from "./useReminderEdit";

interface ReminderListProps {
  reminders: readonly ReminderRow[];
  edit: ReminderEdit;
  onDelete: (id: string) => void;
}

export function ReminderList({ reminders, edit, onDelete }: ReminderListProps) {
  const now = new Date();
  const groups = groupReminders(reminders, now);
  if (groups.length === 0) {
    return <p className="p-6 text-center text-sm text-white/40">No reminders yet. Write a message above to add one.</p>;
  }
  return (
    <div className="flex flex-col gap-5 p-4">
      {groups.map((group) => (
        <section key={group.key} data-testid="reminder-group">
          <h3 className="mb-2 text-xs font-semibold uppercase tracking-wide text-white/50">Scheduled for {group.label}</h3>
          <ul className="flex flex-col gap-2">
            {group.reminders.map((reminder) => (
              <ReminderItem key={reminder.id} reminder={reminder} past={isPast(reminder, now)} edit={edit} onDelete={onDelete} />
            ))}
          </ul>
        </section>
      ))}
    </div>
  );
}
