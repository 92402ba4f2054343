// Work that waits until the browser has time to spare between frames.

/** Runs `work` once the browser is idle, or after `timeoutMs` at the latest; answers the cancel. */
export function whenIdle(work: () => void, timeoutMs = 1000): () => void {
  if (typeof window.requestIdleCallback === "function") {
    const handle = window.requestIdleCallback(() => work(), { timeout: timeoutMs });
    return () => window.cancelIdleCallback(handle);
  }
  // Without idle callbacks (older engines, tests) the next task is the nearest thing.
  const timer = setTimeout(work, 0);
  return () => clearTimeout(timer);
}

/** Resolves once the browser is idle, or after `timeoutMs` at the latest. */
export const idle = (timeoutMs = 1000): Promise<void> => new Promise((resolve) => void whenIdle(resolve, timeoutMs));

/** Runs `work` once `quietMs` have passed and then the browser is idle (within `quietMs` more); answers the cancel. */
export function afterPause(work: () => void, quietMs: number): () => void {
  let cancelIdle = () => {};
  const timer = setTimeout(() => (cancelIdle = whenIdle(work, quietMs)), quietMs);
  return () => {
    clearTimeout(timer);
    cancelIdle();
  };
}
