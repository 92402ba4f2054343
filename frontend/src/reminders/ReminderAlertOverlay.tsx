import { Layer } from "../shell";
import { AlertCard } from "./AlertCard";
import { useAlertQueue } from "./useAlertQueue";

const backdrop = "radial-gradient(circle at center, #1a1108 0%, #0d0f12 70%)";

/** The full-screen alert for due reminders: mounted once, above the lock screen, empty until one arrives. */
export function ReminderAlertOverlay() {
  const { queue, dismiss } = useAlertQueue();
  const shown = queue[0];
  if (!shown) return null;
  return (
    <Layer level="reminderAlert" onEscape={dismiss}>
      <div
        role="alertdialog"
        aria-modal="true"
        aria-label="Reminder"
        data-testid="reminder-alert"
        className="fixed inset-0 flex select-none flex-col items-center justify-center gap-6 px-6 text-center"
        style={{ background: backdrop }}
      >
        <AlertCard key={shown.seq} alert={shown} waiting={queue.length - 1} onDone={dismiss} />
      </div>
    </Layer>
  );
}
