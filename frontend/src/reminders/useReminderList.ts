import { useCallback, useEffect, useState } from "react";
import type { ReminderRow } from "../data";
import { onHostEvent } from "../services/host";
import { loadReminders } from "./reminderStore";

/**
 * The loaded reminders, reloaded at mount and whenever the host says they
 * changed, one fell due or an import stored some. A failed load keeps the list; the last load to finish wins.
 */
export function useReminderList(): { reminders: readonly ReminderRow[]; reload: () => void } {
  const [reminders, setReminders] = useState<readonly ReminderRow[]>([]);

  const reload = useCallback(() => {
    void loadReminders().then((rows) => {
      if (rows) setReminders(rows);
    });
  }, []);

  useEffect(() => {
    reload();
    const offChanged = onHostEvent("reminders-changed", reload);
    const offDue = onHostEvent("reminder-due", reload);
    // A notes import may bring reminders, and the page stays for its report.
    const offImported = onHostEvent("data-imported", reload);
    return () => {
      offChanged();
      offDue();
      offImported();
    };
  }, [reload]);

  return { reminders, reload };
}
