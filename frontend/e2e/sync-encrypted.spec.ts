// An encrypted sync folder end to end through the real engine: two Syncthing
// daemons on loopback carry one folder between two browser hosts. What the
// engine carries is ciphertext only; the second host applies nothing until
// it is given the right passphrase, and then everything.
import { existsSync, readdirSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { arrives, callHost as call, hostRows } from "./support/hostCall.mjs";
import { startServe, type Serve } from "./support/serve.mjs";
import { startSyncthingPair } from "./support/syncthing.mjs";

type Pair = Exclude<Awaited<ReturnType<typeof startSyncthingPair>>, { skip: string }>;
interface Status {
  lastError: string | null;
  encryption: { enabled: boolean; unlocked: boolean; plainMachines: unknown[] };
}

const PASSPHRASE = "lantern harbour 2231";
const LOCKED = "This sync folder is encrypted. Enter its passphrase to go on syncing.";
// Texts and bytes that must never stand in the folder in the clear.
const BEFORE_TITLE = "Kestrel Ledger 8812";
const TITLE = "Zebra Quarterly 7731";
const CONTENT = "Marmalade inventory 4412";
const CARD = "Pack the lanterns 9931";
const PICTURE_BYTES = "QUOKKA-ATTACHMENT-BYTES-5521";

// No desktop keyring for the hosts: each keeps the folder key in its data folder.
const noKeyring = { CORVELLA_NO_SECRET_SERVICE: "1" };

let pair: Pair | null = null;
let a: Serve;
let b: Serve;

beforeAll(async () => {
  const started = await startSyncthingPair();
  if ("skip" in started) {
    console.warn(`encrypted sync end to end skipped: ${started.skip}`);
    return;
  }
  pair = started;
  [a, b] = await Promise.all([startServe({ env: noKeyring }), startServe({ env: noKeyring })]);
  await call(a, "StartSync", pair.folders[0], "laptop");
  await call(b, "StartSync", pair.folders[1], "desktop");
}, 120_000);

afterAll(async () => {
  await Promise.all([a?.stop(), b?.stop()]);
  await pair?.stop();
});

/** Every file under the folder whose bytes hold `text`. */
function filesHolding(folder: string, text: string): string[] {
  const found: string[] = [];
  const walk = (dir: string) => {
    for (const name of readdirSync(dir)) {
      const path = join(dir, name);
      const info = statSync(path);
      if (info.isDirectory()) walk(path);
      else if (info.isFile() && readFileSync(path).includes(text)) found.push(path);
    }
  };
  walk(folder);
  return found;
}

const status = async (serve: Serve) => (await call(serve, "GetSyncStatus")) as Status;
const has = async (serve: Serve, table: string, id: string) => (await hostRows(serve).select(table, { id })).length === 1;

describe("an encrypted sync folder through two Syncthing daemons", () => {
  it("carries only ciphertext, applies nothing without the passphrase and everything with it", async (ctx) => {
    if (!pair) return ctx.skip();
    // A note that went through in the clear before the folder was encrypted.
    await hostRows(a).insert("notes", [{ id: "before-note", title: BEFORE_TITLE, content: "<p>plain once</p>" }]);
    await arrives("the plain note", () => has(b, "notes", "before-note"));
    expect(filesHolding(pair.folders[1] ?? "", BEFORE_TITLE).length).toBeGreaterThan(0);

    const { recoveryCode } = (await call(a, "EncryptSyncFolder", PASSPHRASE, PASSPHRASE)) as { recoveryCode: string };
    expect(recoveryCode).toMatch(/^([0-9A-HJKMNP-TV-Z]{5}-){7}[0-9A-HJKMNP-TV-Z]{5}$/);
    const picture = (await call(a, "SaveAttachment", `data:image/png;base64,${btoa(`\x89PNG\r\n\x1a\n${PICTURE_BYTES}`)}`, "png")) as string;
    await hostRows(a).insert("notes", [{ id: "secret-note", title: TITLE, content: `<p>${CONTENT}</p><img src="${picture}">` }]);
    await hostRows(a).insert("kanban_boards", [{ id: "secret-board", name: "Voyage" }]);
    await hostRows(a).insert("kanban_columns", [{ id: "secret-column", name: "To do", board_id: "secret-board" }]);
    await hostRows(a).insert("tasks", [{ id: "secret-card", text: CARD, column_id: "secret-column" }]);
    await call(a, "SyncNow");

    // B sees the key file and stops: locked, with the words the user reads.
    await arrives("B locked", async () => (await status(b)).lastError === LOCKED);
    expect((await status(b)).encryption).toMatchObject({ enabled: true, unlocked: false });
    await expect(call(b, "UnlockSyncFolder", "lantern harbour 2232")).rejects.toThrow("UnlockSyncFolder: That passphrase does not open this sync folder");
    await expect(call(b, "SyncNow")).rejects.toThrow(LOCKED);
    expect(await has(b, "notes", "secret-note")).toBe(false);
    expect(await has(b, "tasks", "secret-card")).toBe(false);

    const unlocked = (await call(b, "UnlockSyncFolder", PASSPHRASE)) as Status;
    expect(unlocked.encryption).toMatchObject({ enabled: true, unlocked: true });
    await arrives("the note", () => has(b, "notes", "secret-note"));
    await arrives("the card", () => has(b, "tasks", "secret-card"));
    const file = join(b.configHome, "Corvella", picture.replace(/^\//, ""));
    await arrives("the attachment", async () => existsSync(file) && readFileSync(file).includes(PICTURE_BYTES));
    expect((await hostRows(b).select("notes", { id: "secret-note" }))[0]?.title).toBe(TITLE);

    // Both machines have changed over: no plain files left in either copy of the folder.
    await arrives("no machine with plain files", async () => {
      const [sa, sb] = await Promise.all([status(a), status(b)]);
      return sa.encryption.plainMachines.length === 0 && sb.encryption.plainMachines.length === 0;
    });
    for (const folder of pair.folders) {
      expect(existsSync(join(folder, "corvella", "key.json"))).toBe(true);
      expect(filesHolding(folder, "corvella-sealed-1\n").length).toBeGreaterThan(2);
    }
    for (const folder of pair.folders)
      for (const secret of [BEFORE_TITLE, TITLE, CONTENT, CARD, PICTURE_BYTES, "laptop", "desktop"])
        await arrives(`${secret} gone from ${folder}`, async () => filesHolding(folder, secret).length === 0);
    expect((await status(a)).encryption).toMatchObject({ enabled: true, unlocked: true });
  }, 300_000);
});
