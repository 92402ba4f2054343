// A restore reloads the UI; its undo must still be offered after the reload
// and write back the text the restore replaced.
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { installTableHost, type TableHost } from "../testing/tableHost";
import { rememberRestore, restoreAction, takeRememberedRestore } from "./restoreUndo";
import { restoreVersion } from "./versionStore";

const noteId = "0000000a-0000-4000-8000-00000000000a";
let host: TableHost;
beforeEach(() => {
  localStorage.clear();
  host = installTableHost({ notes: [{ id: noteId, title: "Plan", content: "revised plan" }] });
});
afterEach(() => host.uninstall());

const stored = () => host.tables.notes?.[0];

describe("a restore's undo", () => {
  it("asks the host to keep the replaced text, and outlives the reload once", async () => {
    const restore = await restoreVersion(noteId, { title: "Plan", content: "first plan" });
    expect(host.sent("DBUpdate", "notes")[0]?.[1]).toMatchObject({ keep_version: true });
    expect(restore).toEqual({ noteId, replaced: { title: "Plan", content: "revised plan" }, restored: { title: "Plan", content: "first plan" } });

    // What the history dialog does before the reload; the dashboard takes it after.
    rememberRestore(restore!);
    const taken = takeRememberedRestore();
    expect(taken).toEqual(restore);
    expect(takeRememberedRestore()).toBeNull();

    const action = restoreAction(taken!);
    await action.undo();
    expect(stored()).toMatchObject({ title: "Plan", content: "revised plan" });
    await action.redo();
    expect(stored()).toMatchObject({ title: "Plan", content: "first plan" });
  });

  it.each([
    ["nothing stored", null],
    ["not JSON", "{"],
    ["no note id", JSON.stringify({ noteId: "", replaced: { title: "", content: "" }, restored: { title: "", content: "" } })],
    ["a text missing", JSON.stringify({ noteId, replaced: { title: "Plan" }, restored: { title: "", content: "" } })],
  ])("offers nothing for %s", (_name, text) => {
    if (text !== null) localStorage.setItem("pending-restore-undo", text);
    expect(takeRememberedRestore()).toBeNull();
  });

  it("is not remembered when the note cannot be read", async () => {
    expect(await restoreVersion("missing", { title: "T", content: "c" })).toBeNull();
    expect(host.sent("DBUpdate", "notes")).toEqual([]);
  });
});
