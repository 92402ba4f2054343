import { useRef, useState } from "react";
import { useFocusTrap } from "../shell";
import { clockLine, type AlertEntry } from "./alertRules";
import { AlertBadge } from "./AlertBadge";
import { AlertButtons } from "./AlertButtons";
import { completeReminder, snoozeReminder } from "./hostCalls";
import { CustomSnooze } from "./CustomSnooze";
import { useClock } from "./useClock";

interface AlertCardProps {
  alert: AlertEntry;
  waiting: number;
  /** Drops this alert from the queue; called after every answer. */
  onDone: () => void;
}

/** One alert: keyed by its place in the queue, so the custom fields start empty for each. */
export function AlertCard({ alert, waiting, onDone }: AlertCardProps) {
  const now = useClock();
  const [customOpen, setCustomOpen] = useState(false);
  const card = useRef<HTMLDivElement>(null);
  useFocusTrap(card);

  const snooze = (minutes: number) => {
    snoozeReminder(alert.id, minutes);
    onDone();
  };
  const complete = () => {
    completeReminder(alert.id);
    onDone();
  };

  return (
    <div ref={card} className="flex w-full flex-col items-center gap-6">
      <AlertBadge />
      <p className="text-sm font-semibold uppercase tracking-[0.3em] text-orange-500/80" data-testid="reminder-alert-caption">
        Reminder · {alert.time}
      </p>
      <p
        className="max-w-[70vw] whitespace-pre-wrap break-words font-semibold leading-tight text-[#f5f0e8]"
        style={{ fontSize: "clamp(28px, 4vw, 56px)" }}
        data-testid="reminder-alert-text"
      >
        {alert.text}
      </p>
      <p className="font-mono text-sm tabular-nums text-white/60" data-testid="reminder-alert-clock">
        {clockLine(now, waiting)}
      </p>
      <AlertButtons
        customOpen={customOpen}
        onDone={complete}
        onSnooze={snooze}
        onToggleCustom={() => setCustomOpen((open) => !open)}
        onDismiss={onDone}
      />
      {customOpen && <CustomSnooze onSnooze={snooze} />}
    </div>
  );
}
