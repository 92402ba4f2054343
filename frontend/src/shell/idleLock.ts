import { useEffect } from "react";
import { App } from "../services/host";
import { readText, writeText } from "../services/storage";

export const IDLE_LOCK_KEY = "idle-lock-minutes";
/** The choices Settings steps through; 0 is off, the default. */
export const IDLE_LOCK_CHOICES = [0, 5, 15, 30, 60] as const;
const CHECK_EVERY_MS = 15_000;

/** The stored idle minutes; anything unreadable or not a choice is off. */
export function readIdleLockMinutes(): number {
  const minutes = Number(readText(IDLE_LOCK_KEY));
  return (IDLE_LOCK_CHOICES as readonly number[]).includes(minutes) ? minutes : 0;
}

/** Stores the choice after `current`, wrapping round to off, and answers it. */
export function stepIdleLockMinutes(current: number): number {
  const at = (IDLE_LOCK_CHOICES as readonly number[]).indexOf(current);
  const next = IDLE_LOCK_CHOICES[(at + 1) % IDLE_LOCK_CHOICES.length] ?? 0;
  writeText(IDLE_LOCK_KEY, String(next));
  return next;
}

export function idleLockLabel(minutes: number): string {
  return minutes === 0 ? "Off" : `After ${minutes} minutes without use`;
}

const activity = ["keydown", "pointerdown", "pointermove", "wheel", "touchstart"] as const;

/**
 * Locks the open app once nobody has used it for the minutes Settings chose,
 * when a lock is set. The choice is read at every check, so a change in
 * Settings counts at once; a hidden window counts as unused.
 */
export function useIdleLock(): void {
  useEffect(() => {
    let lastUse = Date.now();
    let locking = false;
    const used = () => {
      lastUse = Date.now();
    };
    const check = () => {
      const minutes = readIdleLockMinutes();
      if (minutes === 0 || locking || Date.now() - lastUse < minutes * 60_000) return;
      locking = true;
      void App.HasAppLock()
        .then((hasLock) => (hasLock ? App.LockNow() : undefined))
        .catch(() => {})
        .finally(() => {
          locking = false;
          lastUse = Date.now();
        });
    };
    for (const name of activity) window.addEventListener(name, used, { capture: true, passive: true });
    const timer = setInterval(check, CHECK_EVERY_MS);
    return () => {
      clearInterval(timer);
      for (const name of activity) window.removeEventListener(name, used, { capture: true });
    };
  }, []);
}
