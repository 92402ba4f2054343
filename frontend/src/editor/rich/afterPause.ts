// Work that waits until typing pauses and the browser has time to spare.

/** Runs `work` after `quietMs`, once the browser is idle; answers the cancel. */
export function afterPause(work: () => void, quietMs: number): () => void {
  let idle: number | undefined;
  const timer = setTimeout(() => {
    if (typeof window.requestIdleCallback === "function") idle = window.requestIdleCallback(work, { timeout: quietMs });
    else work();
  }, quietMs);
  return () => {
    clearTimeout(timer);
    if (idle !== undefined) window.cancelIdleCallback(idle);
  };
}
