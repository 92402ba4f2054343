import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeHost, type FakeHost } from "../testing/fakeHost";
import { dataClient as db } from "./index";

let fake: FakeHost | undefined;
afterEach(() => {
  fake?.uninstall();
  fake = undefined;
  vi.restoreAllMocks();
});

const byId = { filters: [{ column: "id", op: "eq", value: "n1" }], order: [], limit: 0 };

describe("dataClient.batch", () => {
  it("sends the built writes as one DBBatch call and answers each step's rows", async () => {
    fake = installFakeHost({ DBBatch: () => '[[{"id":"n2"}],[{"id":"u"}],[{"id":"n1","pinned":true}],[]]' });
    const envelope = await db.batch([
      db.from("notes").insert({ id: "n2", title: "T" }),
      db.from("user_settings").upsert([{ user_id: "u", sort_mode: "title" }], { onConflict: "user_id" }),
      db.from("notes").update({ pinned: true }).eq("id", "n1").select(),
      db.from("note_versions").delete().eq("id", "n1"),
    ]);
    expect(fake.calls).toEqual([
      {
        op: "DBBatch",
        args: [
          JSON.stringify([
            { op: "insert", table: "notes", rows: { id: "n2", title: "T" } },
            { op: "upsert", table: "user_settings", rows: [{ user_id: "u", sort_mode: "title" }] },
            { op: "update", table: "notes", values: { pinned: true }, options: byId },
            { op: "delete", table: "note_versions", options: byId },
          ]),
        ],
      },
    ]);
    expect(envelope).toMatchObject({ error: null, status: 200, count: 4 });
    expect(envelope.data?.[2][0]?.pinned).toBe(true);
  });

  it("answers an empty batch without asking the host", async () => {
    fake = installFakeHost({});
    await expect(db.batch([])).resolves.toMatchObject({ data: [], error: null, status: 200 });
    expect(fake.calls).toEqual([]);
  });

  it.each([
    { name: "the host's refusal, word for word", host: { DBBatch: () => Promise.reject(new Error("insert into notes: UNIQUE constraint failed: notes.id")) }, message: "insert into notes: UNIQUE constraint failed: notes.id" },
    { name: "an answer that is not one per step", host: { DBBatch: () => "[[]]" }, message: "batch: unexpected answer from the host" },
    { name: "a select among the writes, before any call", host: {}, message: "batch: a select of folders cannot be batched", withSelect: true },
    { name: "no host at all", host: null, message: "no host for DBBatch" },
  ])("never rejects: $name", async ({ host, message, withSelect }) => {
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    if (host) fake = installFakeHost(host);
    const steps = [db.from("notes").delete().eq("id", "n1"), withSelect ? db.from("folders").select() : db.from("notes").delete().eq("id", "n2")];
    const envelope = await db.batch(steps);
    expect(envelope).toEqual({ data: null, error: { message }, count: null, status: 500, statusText: "Internal Error" });
    expect(logged).toHaveBeenCalledWith("[local-db] batch failed:", message);
    if (withSelect) expect(fake?.calls).toEqual([]);
  });

  it("runs through the fake host's single handlers when a test gives no batch handler", async () => {
    const deleted: unknown[] = [];
    fake = installFakeHost({
      DBInsert: (_table, rows) => `[${rows as string}]`,
      DBDelete: (table, options) => {
        deleted.push([table, options]);
        return "[]";
      },
    });
    const envelope = await db.batch([db.from("notes").insert({ id: "n3", title: "T" }), db.from("notes").delete().eq("id", "n1")]);
    expect(envelope.data).toEqual([[{ id: "n3", title: "T" }], []]);
    expect(deleted).toEqual([["notes", JSON.stringify(byId)]]);
  });
});
