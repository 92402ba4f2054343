// Note writes that failed, kept in local storage and replayed in order. The
// store is a local file, so being offline never holds a write back: the
// dashboard always writes first and queues only what the store refused.
// Replays come with the window's "online" event, after the next write that
// succeeded, and on a timer while anything waits.
import { toast } from "sonner";
import { newId } from "../../data";
import { readText, writeText } from "../../services/storage";
import { isQueuedAction, QUEUE_KEY, type QueuedAction, type QueuedActionType, type QueuePayloads } from "./queuedAction";

export const SYNCED_MESSAGE = "All offline changes synced!";
export const REPLAY_PAUSE_MS = 100;
export const RETRY_INTERVAL_MS = 30_000;

export interface ChangeQueueOptions {
  /** Writes one action again; true when the store took it. */
  write: (action: QueuedAction) => Promise<boolean>;
  now?: () => number;
  newId?: () => string;
  pause?: (ms: number) => Promise<void>;
  notify?: (message: string) => void;
  retryIntervalMs?: number;
  /** Listen for network events and arm the retry timer at once (the default). */
  autoStart?: boolean;
}

export interface ChangeQueue {
  /** The web view's network flag; shown to the user, never a reason to hold a write back. */
  readonly isOffline: boolean;
  getQueue(): QueuedAction[];
  getPendingActionsCount(): number;
  queueAction<T extends QueuedActionType>(type: T, payload: QueuePayloads[T]): void;
  processQueue(): Promise<void>;
  /** A write just reached the store, so the store answers: try what waits. */
  notifyWriteSucceeded(): void;
  subscribe(fn: () => void): () => void;
  start(): void;
  dispose(): void;
}

const wait = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

export function loadQueue(): QueuedAction[] {
  const text = readText(QUEUE_KEY);
  if (text === null) return [];
  try {
    const value: unknown = JSON.parse(text);
    if (!Array.isArray(value)) throw new Error("not a list of actions");
    // An element no replay can act on would block everything behind it.
    const actions = value.filter(isQueuedAction);
    if (actions.length < value.length) console.error("Error loading sync queue:", `${value.length - actions.length} unreadable action(s) left out`);
    return actions;
  } catch (error) {
    console.error("Error loading sync queue:", error);
    return [];
  }
}

function saveQueue(queue: readonly QueuedAction[]): void {
  if (!writeText(QUEUE_KEY, JSON.stringify(queue))) console.error("Error saving sync queue:", `${queue.length} action(s) kept in memory only`);
}

export function createChangeQueue(options: ChangeQueueOptions): ChangeQueue {
  const { write, now = Date.now, pause = wait, retryIntervalMs = RETRY_INTERVAL_MS } = options;
  const makeId = options.newId ?? newId;
  const notify = options.notify ?? ((message: string) => void toast.success(message));
  let queue = loadQueue();
  let online = typeof navigator === "undefined" ? true : navigator.onLine;
  let processing = false;
  let started = false;
  let disposed = false;
  let timer: ReturnType<typeof setTimeout> | null = null;
  const listeners = new Set<() => void>();
  const changed = () => {
    for (const fn of [...listeners]) fn();
  };

  const stopTimer = () => {
    if (timer !== null) clearTimeout(timer);
    timer = null;
  };
  const armTimer = () => {
    if (!started || timer !== null || queue.length === 0) return;
    timer = setTimeout(() => {
      timer = null;
      void self.processQueue();
    }, retryIntervalMs);
  };
  const onOnline = () => {
    online = true;
    changed();
    void self.processQueue();
  };
  const onOffline = () => {
    online = false;
    changed();
  };

  const self: ChangeQueue = {
    get isOffline() {
      return !online;
    },
    getQueue: () => [...queue],
    getPendingActionsCount: () => queue.length,
    queueAction(type, payload) {
      const action = { id: makeId(), type, timestamp: now(), payload, retryCount: 0 } as QueuedAction;
      queue = [...queue, action];
      saveQueue(queue);
      changed();
      armTimer();
    },
    async processQueue() {
      if (processing || queue.length === 0) return;
      processing = true;
      const snapshot = [...queue];
      try {
        for (const action of snapshot) {
          await pause(REPLAY_PAUSE_MS);
          if (disposed || !(await write(action))) break;
          queue = queue.filter((a) => a.id !== action.id);
          saveQueue(queue);
          changed();
        }
      } catch (error) {
        // The failed action and everything after it stay queued, in order.
        console.error("Error replaying queued change:", error);
      } finally {
        processing = false;
      }
      if (queue.length === 0) {
        stopTimer();
        if (snapshot.length > 0) notify(SYNCED_MESSAGE);
      } else {
        armTimer();
      }
    },
    notifyWriteSucceeded() {
      if (queue.length > 0) void self.processQueue();
    },
    subscribe(fn) {
      listeners.add(fn);
      return () => listeners.delete(fn);
    },
    start() {
      if (started) return;
      started = true;
      disposed = false;
      window.addEventListener("online", onOnline);
      window.addEventListener("offline", onOffline);
      changed();
      armTimer();
    },
    dispose() {
      started = false;
      disposed = true;
      stopTimer();
      window.removeEventListener("online", onOnline);
      window.removeEventListener("offline", onOffline);
    },
  };
  if (options.autoStart !== false) self.start();
  return self;
}
