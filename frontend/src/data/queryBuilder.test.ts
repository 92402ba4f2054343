import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeHost, type FakeHost } from "../testing/fakeHost";
import { dataClient, type QueryBuilder, type TableName } from "./index";

let fake: FakeHost | undefined;
afterEach(() => {
  fake?.uninstall();
  fake = undefined;
  vi.restoreAllMocks();
});

const answerEverything = () =>
  installFakeHost(Object.fromEntries(["DBSelect", "DBInsert", "DBUpsert", "DBUpdate", "DBDelete"].map((op) => [op, () => "[]"])));

const noOptions = '{"filters":[],"order":[],"limit":0}';
const db = dataClient;

// Each chain and the one bridge call it must become, with the exact texts sent.
const cases: Array<{ name: string; build: () => QueryBuilder<TableName, unknown>; op: string; args: unknown[] }> = [
  { name: "a bare select sends empty options", build: () => db.from("notes").select("*"), op: "DBSelect", args: ["notes", noOptions] },
  { name: "a whole-row column list sends none", build: () => db.from("notes").select(" * "), op: "DBSelect", args: ["notes", noOptions] },
  {
    name: "a column list is sent as names, spaces and empty names dropped",
    build: () => db.from("notes").select(" id,title , ,preview").eq("id", "n1"),
    op: "DBSelect",
    args: ["notes", '{"filters":[{"column":"id","op":"eq","value":"n1"}],"order":[],"limit":0,"columns":["id","title","preview"]}'],
  },
  {
    name: "filters and order keep call order; ascending only turns off when told",
    build: () =>
      db
        .from("notes")
        .select("*", { count: "exact", head: true })
        .eq("user_id", "u1")
        .neq("pinned", true)
        .in("folder_id", ["f1", "f2"])
        .is("deleted_at", null)
        .order("position")
        .order("created_at", { ascending: false })
        .order("title", { ascending: true })
        .limit(50),
    op: "DBSelect",
    args: [
      "notes",
      '{"filters":[{"column":"user_id","op":"eq","value":"u1"},{"column":"pinned","op":"neq","value":true},' +
        '{"column":"folder_id","op":"in","value":["f1","f2"]},{"column":"deleted_at","op":"is","value":null}],' +
        '"order":[{"column":"position","ascending":true},{"column":"created_at","ascending":false},{"column":"title","ascending":true}],' +
        '"limit":50}',
    ],
  },
  {
    name: "insert sends its object and ignores filters, order and limit",
    build: () => db.from("notes").insert({ title: "T" }).eq("id", "x").order("position").limit(3).select().single(),
    op: "DBInsert",
    args: ["notes", '{"title":"T"}'],
  },
  {
    name: "upsert sends its array; a conflict option changes nothing",
    build: () => db.from("user_settings").upsert([{ user_id: "u1", sort_mode: "title" }], { onConflict: "user_id" }),
    op: "DBUpsert",
    args: ["user_settings", '[{"user_id":"u1","sort_mode":"title"}]'],
  },
  {
    name: "update sends values then options, whichever was chained first; writes send no columns",
    build: () => db.from("notes").eq("id", "n1").update({ pinned: true }).select("id"),
    op: "DBUpdate",
    args: ["notes", '{"pinned":true}', '{"filters":[{"column":"id","op":"eq","value":"n1"}],"order":[],"limit":0}'],
  },
  {
    name: "an update of note text names the stamp it started from, or keeps the replaced text in any case",
    build: () => db.from("notes").update({ content: "c" }).eq("id", "n1").startedFrom(null).keepVersion(),
    op: "DBUpdate",
    args: ["notes", '{"content":"c"}', '{"filters":[{"column":"id","op":"eq","value":"n1"}],"order":[],"limit":0,"expected_updated_at":null,"keep_version":true}'],
  },
  {
    name: "delete sends its filters",
    build: () => db.from("folders").delete().in("id", []),
    op: "DBDelete",
    args: ["folders", '{"filters":[{"column":"id","op":"in","value":[]}],"order":[],"limit":0}'],
  },
  { name: "delete without filters is left to the host to refuse", build: () => db.from("folders").delete(), op: "DBDelete", args: ["folders", noOptions] },
];

describe("query builder", () => {
  it.each(cases)("$name", async ({ build, op, args }) => {
    fake = answerEverything();
    await build();
    expect(fake.calls).toEqual([{ op, args }]);
  });

  it("runs on every await and never shares state between from() calls", async () => {
    fake = answerEverything();
    const first = db.from("notes").eq("id", "a");
    await first;
    await first.then((envelope) => envelope.status);
    await db.from("notes");
    const withId = '{"filters":[{"column":"id","op":"eq","value":"a"}],"order":[],"limit":0}';
    expect(fake.calls.map((c) => c.args[1])).toEqual([withId, withId, noOptions]);
  });
});
