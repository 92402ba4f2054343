import { useCallback, useEffect, useRef, useState } from "react";
import { flushSync } from "react-dom";
import { onHostEvent } from "../services/host";
import { readAlert, type AlertEntry } from "./alertRules";
import { closeReminderAlert } from "./hostCalls";

export interface QueuedAlert extends AlertEntry {
  /** Tells two alerts of one reminder apart, so each shown alert starts fresh. */
  seq: number;
}

/**
 * Every "reminder-alert" joins the end of the queue, never merged. Dismissing
 * drops the first; the host is asked to leave full screen once, when it empties.
 */
export function useAlertQueue(): { queue: readonly QueuedAlert[]; dismiss: () => void } {
  const [queue, setQueue] = useState<readonly QueuedAlert[]>([]);
  // The ref is the truth between renders, so two quick dismissals drop two alerts.
  const current = useRef<readonly QueuedAlert[]>([]);
  const seq = useRef(0);

  useEffect(
    () =>
      onHostEvent("reminder-alert", (payload) => {
        const entry = readAlert(payload);
        if (!entry) return;
        current.current = [...current.current, { ...entry, seq: ++seq.current }];
        // Rendered before the event's task ends, so the alert is in the very next
        // frame; left to React's scheduler it came a frame later.
        flushSync(() => setQueue(current.current));
      }),
    [],
  );

  const dismiss = useCallback(() => {
    if (current.current.length === 0) return;
    current.current = current.current.slice(1);
    setQueue(current.current);
    if (current.current.length === 0) closeReminderAlert();
  }, []);

  return { queue, dismiss };
}
