import { afterEach, describe, expect, it } from "vitest";
import { App, hasHost, HostUnavailableError, isHostUnavailable, onHostEvent } from "./index";
import { installFakeHost, type FakeHost } from "../../testing/fakeHost";

let fake: FakeHost | undefined;
afterEach(() => {
  fake?.uninstall();
  fake = undefined;
});

// One row per kind of operation: the wrapper, its arguments, and what the host answers.
const calls: Array<{ name: string; run: () => Promise<unknown>; op: string; args: unknown[]; answer: unknown }> = [
  { name: "rows JSON", run: () => App.DBSelect("profiles", '{"single":true}'), op: "DBSelect", args: ["profiles", '{"single":true}'], answer: '{"id":"p1"}' },
  { name: "three texts", run: () => App.DBUpdate("notes", '{"title":"T"}', '{"eq":{"id":"n1"}}'), op: "DBUpdate", args: ["notes", '{"title":"T"}', '{"eq":{"id":"n1"}}'], answer: "[]" },
  {
    name: "batch steps as one JSON text",
    run: () => App.DBBatch([{ op: "delete", table: "notes", options: { filters: [] } }]),
    op: "DBBatch",
    args: ['[{"op":"delete","table":"notes","options":{"filters":[]}}]'],
    answer: "[[]]",
  },
  { name: "an empty text", run: () => App.GetClipboardText(), op: "GetClipboardText", args: [], answer: "" },
  { name: "a boolean", run: () => App.IsAutostartEnabled(), op: "IsAutostartEnabled", args: [], answer: false },
  { name: "a boolean argument", run: () => App.SetAutostart(true), op: "SetAutostart", args: [true], answer: null },
  { name: "nothing", run: () => App.CreateQuickNote("buy milk"), op: "CreateQuickNote", args: ["buy milk"], answer: null },
];

describe("App", () => {
  it.each(calls)("passes the call through and resolves the raw result: $name", async ({ run, op, args, answer }) => {
    fake = installFakeHost({ [op]: () => answer });
    await expect(run()).resolves.toBe(answer);
    expect(fake.calls).toEqual([{ op, args }]);
  });

  it.each([
    "insert into notes: UNIQUE constraint failed: notes.id",
    "parse options: unexpected end of input",
  ])("rejects with exactly the host's message %j", async (message) => {
    fake = installFakeHost({
      DBInsert: () => {
        throw new Error(message);
      },
    });
    const failure = App.DBInsert("notes", "[{}]");
    await expect(failure).rejects.toBeInstanceOf(Error);
    await expect(failure).rejects.toHaveProperty("message", message);
  });

  it("tells a missing host or operation apart from the host's own refusals", async () => {
    expect(hasHost()).toBe(false);
    for (const run of [() => App.DBSelect("profiles", ""), () => App.GetVersion(), () => App.SetAutostart(false)]) {
      await expect(run()).rejects.toBeInstanceOf(HostUnavailableError);
    }
    fake = installFakeHost({ HasAppLock: () => true });
    const missing = await App.GetClipperToken().catch((thrown: unknown) => thrown);
    expect(isHostUnavailable(missing)).toBe(true);
    expect(isHostUnavailable(new Error("insert into notes: boom"))).toBe(false);
    // Subscribing still works, so screens need not check for a host first.
    expect(() => onHostEvent("notes-changed", () => {})()).not.toThrow();
  });
});

describe("answers checked at the edge", () => {
  it.each([
    { op: "HasAppLock", run: () => App.HasAppLock(), answer: "yes" },
    { op: "GetVersion", run: () => App.GetVersion(), answer: 1 },
    { op: "CheckUpdate", run: () => App.CheckUpdate(), answer: { available: "no" } },
    { op: "HideWindow", run: () => App.HideWindow(), answer: "done" },
  ])("refuses an answer of the wrong type from $op", async ({ op, run, answer }) => {
    fake = installFakeHost({ [op]: () => answer });
    await expect(run()).rejects.toThrow(`${op}: unexpected answer from the host`);
  });

  it("takes a missing result as nothing", async () => {
    fake = installFakeHost({ HideWindow: () => undefined });
    await expect(App.HideWindow()).resolves.toBeNull();
  });
});

describe("onHostEvent", () => {
  it("delivers payloads until unsubscribed, leaving other subscriptions alone", () => {
    fake = installFakeHost();
    expect(hasHost()).toBe(true);
    const first: unknown[] = [];
    const second: unknown[] = [];
    const stopFirst = onHostEvent("open-note", (p) => first.push(p));
    onHostEvent("open-note", (p) => second.push(p));

    fake.emit("open-note", "n1");
    stopFirst();
    fake.emit("open-note", "n2");
    fake.emit("notes-changed");

    expect(first).toEqual(["n1"]);
    expect(second).toEqual(["n1", "n2"]);
  });
});
