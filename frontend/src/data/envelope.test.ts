import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeHost, type FakeHost } from "../testing/fakeHost";
import { dataClient, type QueryBuilder, type TableName } from "./index";

let fake: FakeHost | undefined;
afterEach(() => {
  fake?.uninstall();
  fake = undefined;
  vi.restoreAllMocks();
});

const rowA = { id: "a", title: "A" };
const threeRows = JSON.stringify([rowA, { id: "b" }, { id: "c" }]);
type Want = (q: QueryBuilder<TableName, unknown>) => QueryBuilder<TableName, unknown>;
const all: Want = (q) => q;
const single: Want = (q) => q.single();
const maybeSingle: Want = (q) => q.maybeSingle();
const ok = (data: unknown, count: number | null = null) => ({ data, error: null, count, status: 200, statusText: "OK" });
const noRow = {
  data: null,
  error: { code: "PGRST116", message: "JSON object requested, multiple (or no) rows returned" },
  count: null,
  status: 406,
  statusText: "Not Acceptable",
};

const successes: Array<{ name: string; answer: string; want: Want; envelope: object }> = [
  { name: "rows are counted", answer: threeRows, want: all, envelope: ok(JSON.parse(threeRows), 3) },
  { name: "no rows is an empty array", answer: "[]", want: all, envelope: ok([], 0) },
  { name: "single, none found", answer: "[]", want: single, envelope: noRow },
  { name: "single, one row", answer: JSON.stringify([rowA]), want: single, envelope: ok(rowA) },
  { name: "single, three rows takes the first", answer: threeRows, want: single, envelope: ok(rowA) },
  { name: "maybeSingle, none found", answer: "[]", want: maybeSingle, envelope: ok(null) },
  { name: "maybeSingle, one row", answer: JSON.stringify([rowA]), want: maybeSingle, envelope: ok(rowA) },
  { name: "single wins over maybeSingle", answer: "[]", want: (q) => q.maybeSingle().single(), envelope: noRow },
];

// What the host throws, and the message the envelope must carry.
const failures: Array<{ name: string; host: Record<string, () => unknown>; message: string | RegExp }> = [
  {
    name: "the host's own error text",
    host: { DBSelect: () => Promise.reject(new Error('unknown column "nope" in table "notes"')) },
    message: 'unknown column "nope" in table "notes"',
  },
  { name: "a rejection with bare text", host: { DBSelect: () => Promise.reject("disk I/O error") }, message: "disk I/O error" },
  { name: "a rejection without a message", host: { DBSelect: () => Promise.reject({ reason: 1 }) }, message: "local database error" },
  { name: "an answer that is not JSON", host: { DBSelect: () => "<html>" }, message: /JSON/ },
  { name: "an operation the host does not bind", host: {}, message: "no host for DBSelect" },
];

describe("result envelope", () => {
  it.each(successes)("$name", async ({ answer, want, envelope }) => {
    fake = installFakeHost({ DBSelect: () => answer });
    await expect(want(dataClient.from("notes").select("title").eq("id", "a"))).resolves.toEqual(envelope);
  });

  it.each(failures)("never rejects on $name: status 500 and a console line", async ({ host, message }) => {
    fake = installFakeHost(host);
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    const envelope = await dataClient.from("notes").select().single().execute();
    expect(envelope).toEqual({
      data: null,
      error: { message: expect.stringMatching(message) },
      count: null,
      status: 500,
      statusText: "Internal Error",
    });
    expect(log).toHaveBeenCalledExactlyOnceWith("[local-db] select notes failed:", envelope.error?.message);
  });

  it("reports a page without any host as a failure naming the operation", async () => {
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    const envelope = await dataClient.from("tasks").delete().eq("id", "t1");
    expect(envelope).toMatchObject({ data: null, error: { message: "no host for DBDelete" }, status: 500 });
    expect(log).toHaveBeenCalledWith("[local-db] delete tasks failed:", "no host for DBDelete");
  });
});
