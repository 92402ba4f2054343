import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeHost, type FakeHost } from "../../testing/fakeHost";
import type { QueuedAction } from "./queuedAction";
import { replayAction } from "./replayAction";

const row = {
  id: "n1",
  title: "T",
  content: "c",
  user_id: "u",
  pinned: true,
  position: 2,
  created_at: "2026-12-01T10:00:00.000Z",
  updated_at: "2026-12-02T10:00:00.000Z",
  folder_id: null,
};
const { id: _id, ...rowWithoutId } = row;
const base = { id: "q", timestamp: 1, retryCount: 0 };
const byId = (id: string) => ({ filters: [{ column: "id", op: "eq", value: id }], order: [], limit: 0 });
const now = () => Date.UTC(2026, 11, 15, 9, 30, 0, 250);

let host: FakeHost | undefined;
afterEach(() => {
  host?.uninstall();
  vi.restoreAllMocks();
});

/** The bridge calls a replay makes, with their JSON arguments read back. */
async function replay(action: QueuedAction, failIds: string[] = []) {
  const answer = (values: string, opts?: string) => {
    const id = opts ? JSON.parse(opts).filters[0].value : JSON.parse(values).id;
    if (failIds.includes(id)) throw new Error("update notes: database is locked");
    return "[]";
  };
  host = installFakeHost({ DBUpsert: (_t, rows) => answer(rows as string), DBUpdate: (_t, v, o) => answer(v as string, o as string) });
  const ok = await replayAction(action, now);
  const calls = host.calls.map(({ op, args }) => [op, args[0], ...args.slice(1).map((a) => JSON.parse(a as string))]);
  return { ok, calls };
}

describe("replayAction", () => {
  it.each<[string, QueuedAction, unknown[]]>([
    ["INSERT upserts the row", { ...base, type: "INSERT", payload: row }, [["DBUpsert", "notes", row]]],
    [
      "UPDATE sets every field but the id",
      { ...base, type: "UPDATE", payload: row },
      [["DBUpdate", "notes", rowWithoutId, byId("n1")]],
    ],
    [
      "DELETE moves the note to the trash",
      { ...base, type: "DELETE", payload: "n1" },
      [["DBUpdate", "notes", { is_deleted: true, deleted_at: "2026-12-15T09:30:00.250Z" }, byId("n1")]],
    ],
    [
      "REORDER writes each position",
      { ...base, type: "REORDER", payload: [{ id: "a", position: 0 }, { id: "b", position: 1 }] },
      [
        ["DBUpdate", "notes", { position: 0 }, byId("a")],
        ["DBUpdate", "notes", { position: 1 }, byId("b")],
      ],
    ],
    [
      "TAGS writes each note's tags alone",
      { ...base, type: "TAGS", payload: [{ id: "a", tags: '["Finance"]' }, { id: "b", tags: "[]" }] },
      [
        ["DBUpdate", "notes", { tags: '["Finance"]' }, byId("a")],
        ["DBUpdate", "notes", { tags: "[]" }, byId("b")],
      ],
    ],
  ])("%s", async (_case, action, calls) => {
    expect(await replay(action)).toEqual({ ok: true, calls });
  });

  it.each<[string, QueuedAction, string[]]>([
    ["an insert the store refuses", { ...base, type: "INSERT", payload: row }, ["n1"]],
    ["a delete the store refuses", { ...base, type: "DELETE", payload: "n1" }, ["n1"]],
    ["a reorder with one refused position", { ...base, type: "REORDER", payload: [{ id: "a", position: 0 }, { id: "b", position: 1 }] }, ["b"]],
    ["a tag change with one refused note", { ...base, type: "TAGS", payload: [{ id: "a", tags: "[]" }, { id: "b", tags: "[]" }] }, ["a"]],
  ])("fails for %s", async (_case, action, failIds) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    expect((await replay(action, failIds)).ok).toBe(false);
  });
});
