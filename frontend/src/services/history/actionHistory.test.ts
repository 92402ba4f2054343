import { act, renderHook } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { canRedo, createActionHistory, emptyHistory, recordAction, type ActionInput } from "./actionHistory";
import { useActionHistory } from "./useActionHistory";

const action = (n: number, log: string[] = []): ActionInput => ({
  type: "UPDATE_NOTE",
  description: `Updated note: ${n}`,
  undo: () => void log.push(`undo ${n}`),
  redo: () => void log.push(`redo ${n}`),
});

function historyOf(count: number, log: string[] = []) {
  const h = createActionHistory({ now: () => 1000, random: () => 0.25 });
  for (let n = 1; n <= count; n++) h.addAction(action(n, log));
  return h;
}

describe("recordAction", () => {
  it("stamps the entry with its id and time", () => {
    const s = recordAction(emptyHistory, action(1), 1700000000123, 0.5);
    expect(s.history[0]).toMatchObject({ id: "UPDATE_NOTE_1700000000123_0.5", timestamp: 1700000000123 });
    expect(s.currentIndex).toBe(0);
  });

  it("is ignored while a step runs", () => {
    const running = { ...emptyHistory, isUndoRedoInProgress: true };
    expect(recordAction(running, action(1), 1, 0)).toBe(running);
  });
});

describe("createActionHistory", () => {
  it("keeps the newest 50 of 51 entries and allows 50 undos", async () => {
    const log: string[] = [];
    const h = historyOf(51, log);
    expect(h.getState().history).toHaveLength(50);
    expect(h.getState().history[0]?.description).toBe("Updated note: 2");
    expect(h.getState().currentIndex).toBe(49);
    for (let i = 0; i < 51; i++) await h.undo();
    expect(log).toHaveLength(50);
    expect(log.at(-1)).toBe("undo 2");
    expect(h.getState().currentIndex).toBe(-1);
  });

  it("drops the undone tail when recording after two undos", async () => {
    const h = historyOf(4);
    await h.undo();
    await h.undo();
    h.addAction(action(5));
    const s = h.getState();
    expect(s.history.map((e) => e.description)).toEqual(["Updated note: 1", "Updated note: 2", "Updated note: 5"]);
    expect(s.currentIndex).toBe(2);
    expect(canRedo(s)).toBe(false);
  });

  it("redoes what was undone, in order", async () => {
    const log: string[] = [];
    const h = historyOf(2, log);
    await h.undo();
    await h.undo();
    await h.redo();
    await h.redo();
    await h.redo();
    expect(log).toEqual(["undo 2", "undo 1", "redo 1", "redo 2"]);
    expect(h.getState().currentIndex).toBe(1);
  });

  it.each([
    ["undo", "Error during undo:", 0],
    ["redo", "Error during redo:", -1],
  ] as const)("a failing %s logs and leaves the index", async (kind, message, index) => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const h = createActionHistory();
    const fail = () => Promise.reject(new Error("boom"));
    h.addAction({ ...action(1), [kind]: fail });
    if (kind === "redo") await h.undo();
    await h[kind]();
    expect(error).toHaveBeenCalledWith(message, expect.any(Error));
    expect(h.getState()).toMatchObject({ currentIndex: index, isUndoRedoInProgress: false });
    error.mockRestore();
  });

  it("runs one step at a time and records nothing meanwhile", async () => {
    let finish = () => {};
    const h = createActionHistory();
    const undo = vi.fn(() => new Promise<void>((resolve) => (finish = resolve)));
    h.addAction({ ...action(1), undo });
    const first = h.undo();
    expect(h.getState().isUndoRedoInProgress).toBe(true);
    await h.undo();
    h.addAction(action(2));
    finish();
    await first;
    expect(undo).toHaveBeenCalledTimes(1);
    expect(h.getState()).toMatchObject({ currentIndex: -1, isUndoRedoInProgress: false });
    expect(h.getState().history).toHaveLength(1);
  });

  it("clears to an empty history", () => {
    const h = historyOf(3);
    h.clearHistory();
    expect(h.getState()).toMatchObject({ history: [], currentIndex: -1 });
  });
});

describe("useActionHistory", () => {
  it("re-renders with the read-outs after each change", async () => {
    const { result } = renderHook(() => useActionHistory());
    expect(result.current).toMatchObject({ canUndo: false, canRedo: false, currentIndex: -1 });
    act(() => result.current.addAction(action(1)));
    expect(result.current).toMatchObject({ canUndo: true, canRedo: false, currentIndex: 0 });
    await act(() => result.current.undo());
    expect(result.current).toMatchObject({ canUndo: false, canRedo: true, currentIndex: -1, isUndoRedoInProgress: false });
  });
});
