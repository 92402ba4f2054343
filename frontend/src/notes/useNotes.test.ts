import { act, renderHook } from "@testing-library/react";
import toast from "react-hot-toast";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeHost, type FakeHost } from "../testing/fakeHost";
import { useNotes } from "./useNotes";

const note = { id: "n1", user_id: "local", title: "First", content: "", pinned: false, position: 0, is_deleted: false, created_at: "2026-01-01T00:00:00Z" };

let fake: FakeHost | undefined;
let answerSettings: () => void = () => {};

/** A host whose settings answer waits for the test, and whose notes answer takes `notesMs`. */
function host(notesMs: number) {
  fake = installFakeHost({
    DBSelect: (table) => {
      if (table === "user_settings") return new Promise((done) => (answerSettings = () => done(JSON.stringify([{ sort_mode: "custom" }]))));
      return new Promise((done) => setTimeout(() => done(JSON.stringify(table === "notes" ? [note] : [])), notesMs));
    },
    DBUpsert: () => "[]",
    DBBatch: () => "[]",
  });
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  fake?.uninstall();
});

describe("the dashboard's first load", () => {
  it("asks for the notes without waiting for the sort mode", async () => {
    host(0);
    renderHook(() => useNotes(null));
    await act(() => vi.advanceTimersByTimeAsync(0));
    // The settings have not answered yet.
    expect(fake?.calls.filter((c) => c.op === "DBSelect").map((c) => c.args[0]).sort()).toEqual(["notes", "user_settings"]);
  });

  it.each([
    { name: "a quick load shows no loading toast", notesMs: 50, toasted: false },
    { name: "a slow one shows it until the notes are in", notesMs: 2000, toasted: true },
  ])("$name", async ({ notesMs, toasted }) => {
    const loading = vi.spyOn(toast, "loading");
    const dismiss = vi.spyOn(toast, "dismiss");
    host(notesMs);
    const { result } = renderHook(() => useNotes(null));
    await act(() => vi.advanceTimersByTimeAsync(0));
    await act(async () => answerSettings());
    await act(() => vi.advanceTimersByTimeAsync(notesMs + 10));
    expect(result.current.allNotes.map((n) => n.id)).toEqual(["n1"]);
    expect(loading).toHaveBeenCalledTimes(toasted ? 1 : 0);
    expect(dismiss).toHaveBeenCalledWith("notes-loading");
    await act(() => vi.advanceTimersByTimeAsync(1000));
    expect(loading).toHaveBeenCalledTimes(toasted ? 1 : 0);
  });
});
