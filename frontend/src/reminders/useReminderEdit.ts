import { useState } from "react";
import { toast } from "sonner";
import type { ReminderRow } from "../data";
import { changeReminder } from "./reminderStore";
import { hasErrors, validateReminder } from "./reminderRules";

export interface ReminderDraft {
  id: string;
  text: string;
  date: string;
  time: string;
}

/** The one reminder being edited, with its pending message, date and time. */
export function useReminderEdit(onSaved: () => void) {
  const [draft, setDraft] = useState<ReminderDraft | null>(null);

  const start = (row: ReminderRow) => setDraft({ id: row.id, text: row.text, date: (row.date ?? "").slice(0, 10), time: row.time ?? "" });
  const cancel = () => setDraft(null);
  const update = (patch: Partial<Omit<ReminderDraft, "id">>) => setDraft((current) => (current ? { ...current, ...patch } : current));

  const save = async () => {
    if (!draft || !draft.text.trim()) return;
    const edit = { text: draft.text.trim(), date: draft.date, time: draft.time };
    if (!draft.id || hasErrors(validateReminder(edit, false))) {
      toast.error("Please check the form for errors.");
      return;
    }
    if (!(await changeReminder(draft.id, edit))) {
      toast.error("Failed to update reminder. Please try again.");
      return;
    }
    onSaved();
    setDraft(null);
    toast.success("Reminder updated successfully!");
  };

  return { draft, start, cancel, update, save };
}

export type ReminderEdit = ReturnType<typeof useReminderEdit>;
