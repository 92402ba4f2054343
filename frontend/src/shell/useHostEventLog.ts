import { useEffect, useState } from "react";
import { relayHostEvents } from "./hostEventRelay";

/** Relays host events for as long as the caller is mounted and keeps one line per arrival. */
export function useHostEventLog(): string[] {
  const [lines, setLines] = useState<string[]>([]);

  useEffect(
    () => relayHostEvents((name, payload) => setLines((prev) => [...prev, `${name} ${JSON.stringify(payload)}`])),
    [],
  );

  return lines;
}
