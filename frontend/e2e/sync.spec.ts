// Sync end to end through the real engine: two Syncthing daemons on loopback
// carry one folder between two browser hosts with data folders of their own.
import { existsSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { dayIn } from "./support/dates";
import { arrives, callHost as call, hostRows } from "./support/hostCall.mjs";
import { startServe, type Serve } from "./support/serve.mjs";
import { startSyncthingPair } from "./support/syncthing.mjs";

type Pair = Exclude<Awaited<ReturnType<typeof startSyncthingPair>>, { skip: string }>;

let pair: Pair | null = null;
let skip = "";
let a: Serve;
let b: Serve;

beforeAll(async () => {
  const started = await startSyncthingPair();
  if ("skip" in started) {
    skip = started.skip;
    console.warn(`sync end to end skipped: ${skip}`);
    return;
  }
  pair = started;
  a = await startServe();
  b = await startServe();
  await call(a, "StartSync", pair.folders[0], "laptop");
  await call(b, "StartSync", pair.folders[1], "desktop");
}, 120_000);

afterAll(async () => {
  await Promise.all([a?.stop(), b?.stop()]);
  await pair?.stop();
});

describe("sync through two Syncthing daemons", () => {
  it("carries a note, a board card, a reminder and an attachment from A to B, and an edit back", async (ctx) => {
    if (!pair) return ctx.skip();
    const picture = (await call(a, "SaveAttachment", "data:image/png;base64,iVBORw0KGgo=", "png")) as string;
    await hostRows(a).insert("notes", [{ id: "sync-note", title: "Travels", content: `<img src="${picture}">` }]);
    await hostRows(a).insert("kanban_boards", [{ id: "sync-board", name: "Plans" }]);
    await hostRows(a).insert("kanban_columns", [{ id: "sync-column", name: "To do", board_id: "sync-board" }]);
    await hostRows(a).insert("tasks", [{ id: "sync-card", text: "Pack", column_id: "sync-column" }]);
    await hostRows(a).insert("reminders", [{ id: "sync-reminder", text: "Call", date: dayIn(40), time: "09:00" }]);

    await arrives("the note", async () => (await hostRows(b).select("notes", { id: "sync-note" })).length === 1);
    await arrives("the card", async () => (await hostRows(b).select("tasks", { id: "sync-card" })).length === 1);
    await arrives("the reminder", async () => (await hostRows(b).select("reminders", { id: "sync-reminder" })).length === 1);
    const file = join(b.configHome, "Corvella", picture.replace(/^\//, ""));
    await arrives("the attachment", async () => existsSync(file));
    expect((await hostRows(b).select("kanban_columns", { id: "sync-column" }))[0]?.board_id).toBe("sync-board");

    await hostRows(b).update("notes", { content: "edited on B" }, { id: "sync-note" });
    const ms = await arrives("the edit", async () => (await hostRows(a).select("notes", { id: "sync-note" }))[0]?.content === "edited on B");
    console.log(`sync_propagation_ms ${ms}`);
    const status = (await call(a, "GetSyncStatus")) as { machines: Array<{ name: string }>; lastError: string | null };
    expect(status.machines.map((m) => m.name)).toEqual(["desktop"]);
    expect(status.lastError).toBeNull();
  }, 300_000);
});
