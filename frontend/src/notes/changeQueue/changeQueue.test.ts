import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createChangeQueue, SYNCED_MESSAGE, type ChangeQueue, type ChangeQueueOptions } from "./changeQueue";
import { installFakeHost } from "../../testing/fakeHost";
import { useChangeQueue } from "./instance";
import { QUEUE_KEY, type QueuedAction } from "./queuedAction";
import { replayAction } from "./replayAction";

const row = (id: string) => ({
  id,
  title: "T",
  content: "<p>c</p>",
  user_id: "u",
  pinned: false,
  position: 0,
  created_at: "2026-12-01T10:00:00.000Z",
  updated_at: "2026-12-01T10:00:00.000Z",
  folder_id: null,
});

const queues: ChangeQueue[] = [];
let ids = 0;

/** A queue whose writer answers from `outcomes` per note id (true unless told otherwise). */
function makeQueue(outcomes: Record<string, boolean> = {}, extra: Partial<ChangeQueueOptions> = {}) {
  const written: string[] = [];
  const notify = vi.fn();
  const write = vi.fn(async (action: QueuedAction) => {
    const key = action.type === "DELETE" ? action.payload : action.type === "REORDER" ? "reorder" : action.type === "TAGS" ? "tags" : action.payload.id;
    written.push(key);
    return outcomes[key] ?? true;
  });
  const queue = createChangeQueue({ write, notify, now: () => 42, newId: () => `q${++ids}`, pause: async () => {}, ...extra });
  queues.push(queue);
  return { queue, written, notify, write };
}

const pendingIds = (q: ChangeQueue) => q.getQueue().map((a) => (a.type === "DELETE" ? a.payload : a.type));

beforeEach(() => localStorage.clear());
afterEach(() => {
  for (const q of queues.splice(0)) q.dispose();
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe("change queue", () => {
  it("stores actions in the agreed form, oldest first", () => {
    const { queue } = makeQueue();
    queue.queueAction("DELETE", "n1");
    queue.queueAction("REORDER", [{ id: "n2", position: 0 }]);
    expect(JSON.parse(localStorage.getItem(QUEUE_KEY) ?? "")).toEqual([
      { id: "q1", type: "DELETE", timestamp: 42, payload: "n1", retryCount: 0 },
      { id: "q2", type: "REORDER", timestamp: 42, payload: [{ id: "n2", position: 0 }], retryCount: 0 },
    ]);
    expect(queue.getPendingActionsCount()).toBe(2);
  });

  it("stops at the first failure and keeps it and the later ones in order", async () => {
    const { queue, written, notify } = makeQueue({ b: false });
    for (const id of ["a", "b", "c"]) queue.queueAction("DELETE", id);
    await queue.processQueue();
    expect(written).toEqual(["a", "b"]);
    expect(pendingIds(queue)).toEqual(["b", "c"]);
    expect(JSON.parse(localStorage.getItem(QUEUE_KEY) ?? "").map((a: QueuedAction) => a.payload)).toEqual(["b", "c"]);
    expect(notify).not.toHaveBeenCalled();
  });

  it("keeps the queue when the writer throws", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const { queue } = makeQueue({}, { write: () => Promise.reject(new Error("bridge down")) });
    queue.queueAction("INSERT", row("a"));
    await queue.processQueue();
    expect(queue.getPendingActionsCount()).toBe(1);
  });

  it.each([
    ["all replays succeed", {}, ["a"], 1],
    ["a replay fails", { a: false }, ["a"], 0],
    ["nothing is queued", {}, [], 0],
  ])("toasts only when the queue was emptied: %s", async (_case, outcomes: Record<string, boolean>, queued: string[], toasts) => {
    const { queue, notify } = makeQueue(outcomes);
    for (const id of queued) queue.queueAction("UPDATE", row(id));
    await queue.processQueue();
    expect(notify).toHaveBeenCalledTimes(toasts);
    if (toasts) expect(notify).toHaveBeenCalledWith(SYNCED_MESSAGE);
  });

  it("leaves an action queued during a replay for the next replay", async () => {
    const late: { queue?: ChangeQueue } = {};
    const { queue } = makeQueue(
      {},
      {
        write: async (action) => {
          if (action.payload === "first") late.queue?.queueAction("DELETE", "late");
          return true;
        },
      },
    );
    late.queue = queue;
    queue.queueAction("DELETE", "first");
    await queue.processQueue();
    expect(pendingIds(queue)).toEqual(["late"]);
    await queue.processQueue();
    expect(queue.getPendingActionsCount()).toBe(0);
  });

  it.each([
    ["not JSON", "{oops"],
    ["not a list", '{"id":"x"}'],
  ])("starts empty from a stored queue that is %s", (_case, stored) => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    localStorage.setItem(QUEUE_KEY, stored);
    expect(makeQueue().queue.getQueue()).toEqual([]);
    expect(error).toHaveBeenCalledWith("Error loading sync queue:", expect.anything());
  });

  it("keeps the readable actions of a stored queue and leaves out the rest", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const good = { id: "g", type: "DELETE", timestamp: 1, payload: "n1", retryCount: 0 };
    const tags = { id: "t", type: "TAGS", timestamp: 2, payload: [{ id: "n1", tags: "[]" }], retryCount: 0 };
    const badTags = { ...tags, id: "u", payload: [{ id: "n1", tags: [] }] };
    localStorage.setItem(QUEUE_KEY, JSON.stringify([{ id: "x", type: "DROP" }, good, { ...good, payload: 7 }, tags, badTags]));
    expect(makeQueue().queue.getQueue()).toEqual([good, tags]);
  });

  it("logs a failed save and keeps the action in memory", () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new Error("quota");
    });
    const { queue } = makeQueue();
    queue.queueAction("DELETE", "n1");
    expect(error).toHaveBeenCalledWith("Error saving sync queue:", expect.any(String));
    expect(queue.getPendingActionsCount()).toBe(1);
  });
});

describe("replay triggers", () => {
  it("replays on the window's online event and follows the network flag", async () => {
    const { queue } = makeQueue();
    queue.queueAction("DELETE", "n1");
    window.dispatchEvent(new Event("offline"));
    expect(queue.isOffline).toBe(true);
    expect(queue.getPendingActionsCount()).toBe(1);
    window.dispatchEvent(new Event("online"));
    expect(queue.isOffline).toBe(false);
    await vi.waitFor(() => expect(queue.getPendingActionsCount()).toBe(0));
  });

  it("replays after the next successful write", async () => {
    const { queue, written } = makeQueue();
    queue.queueAction("DELETE", "n1");
    expect(written).toEqual([]);
    queue.notifyWriteSucceeded();
    await vi.waitFor(() => expect(queue.getPendingActionsCount()).toBe(0));
    expect(written).toEqual(["n1"]);
  });

  it("retries on a timer while the queue is not empty", async () => {
    vi.useFakeTimers();
    const outcomes: Record<string, boolean> = { n1: false };
    const { queue, written } = makeQueue(outcomes, { retryIntervalMs: 30_000 });
    queue.queueAction("DELETE", "n1");
    await vi.advanceTimersByTimeAsync(30_000);
    expect(written).toEqual(["n1"]);
    outcomes.n1 = true;
    await vi.advanceTimersByTimeAsync(30_000);
    expect(written).toEqual(["n1", "n1"]);
    expect(queue.getPendingActionsCount()).toBe(0);
    await vi.advanceTimersByTimeAsync(90_000);
    expect(written).toHaveLength(2);
  });

  it("stops listening once disposed", () => {
    const { queue, write } = makeQueue();
    queue.queueAction("DELETE", "n1");
    queue.dispose();
    window.dispatchEvent(new Event("online"));
    expect(write).not.toHaveBeenCalled();
  });
});

describe("replay through the data client", () => {
  it("moves a queued deletion to the trash when the network returns, then toasts", async () => {
    const host = installFakeHost({ DBUpdate: () => "[]" });
    const notify = vi.fn();
    const queue = createChangeQueue({ write: (a) => replayAction(a, () => Date.UTC(2026, 11, 15, 8, 0, 0, 5)), notify, pause: async () => {} });
    queues.push(queue);
    queue.queueAction("DELETE", "n1");
    window.dispatchEvent(new Event("online"));
    await vi.waitFor(() => expect(notify).toHaveBeenCalledWith(SYNCED_MESSAGE));
    expect(host.calls).toEqual([
      {
        op: "DBUpdate",
        args: ["notes", JSON.stringify({ is_deleted: true, deleted_at: "2026-12-15T08:00:00.005Z" }), expect.stringContaining('"value":"n1"')],
      },
    ]);
    expect(localStorage.getItem(QUEUE_KEY)).toBe("[]");
    host.uninstall();
  });
});

describe("useChangeQueue", () => {
  it("re-renders with the pending count", async () => {
    const { queue } = makeQueue();
    const { result } = renderHook(() => useChangeQueue(queue));
    expect(result.current).toBe(0);
    act(() => queue.queueAction("DELETE", "n1"));
    expect(result.current).toBe(1);
    await act(() => queue.processQueue());
    expect(result.current).toBe(0);
  });
});
