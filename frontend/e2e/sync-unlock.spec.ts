// A computer whose sync folder turns encrypted, in the browser host's page:
// Settings asks for the passphrase, a wrong one is refused in words with
// nothing applied, the right one unlocks and the other computer's notes arrive.
// The two hosts share one folder directly, as a network share would carry it.
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { SettingsScreen } from "./pages/SettingsScreen";
import { callHost, hostRows } from "./support/hostCall.mjs";
import { startServe, type Serve } from "./support/serve.mjs";
import { useCorvella } from "./support/session";

// No desktop keyring for the hosts: each keeps the folder key in its data folder.
const noKeyring = { CORVELLA_NO_SECRET_SERVICE: "1" };
const corvella = useCorvella({ env: noKeyring });
const PASSPHRASE = "heron estuary 5150";
const folder = mkdtempSync(join(tmpdir(), "corvella-shared-"));
let other: Serve;

beforeAll(async () => {
  other = await startServe({ env: noKeyring });
  await corvella.app.waitForApp();
  await corvella.app.call("StartSync", folder, "laptop");
  await callHost(other, "StartSync", folder, "desktop");
  await callHost(other, "EncryptSyncFolder", PASSPHRASE, PASSPHRASE);
  await hostRows(other).insert("notes", [{ id: "from-desktop", title: "Heron census", content: "<p>Counted at dawn</p>" }]);
  await callHost(other, "SyncNow");
}, 60_000);

afterAll(async () => {
  await other?.stop();
});

describe("an encrypted sync folder in Settings", () => {
  it("asks for the passphrase, refuses a wrong one and applies everything once the right one is given", async () => {
    const { page } = corvella.app;
    const settings = new SettingsScreen(page);
    await settings.open();
    await page.getByTestId("settings-sync-now").click();
    const unlock = page.getByTestId("settings-sync-unlock");
    await expect.poll(() => unlock.innerText()).toContain("This sync folder is encrypted. Enter its passphrase to go on syncing.");

    const input = page.getByTestId("settings-sync-unlock-input");
    await input.fill("heron estuary 5151");
    await input.press("Enter");
    await expect.poll(() => page.getByTestId("settings-sync-unlock-error").innerText()).toBe("That passphrase does not open this sync folder");
    expect(await corvella.app.rows.select("notes", { id: "from-desktop" })).toEqual([]);

    await input.fill(PASSPHRASE);
    await page.getByTestId("settings-sync-unlock-submit").click();
    await expect.poll(() => page.getByTestId("settings-sync-encryption").innerText()).toContain("Encrypted");
    await expect.poll(async () => (await corvella.app.rows.select("notes", { id: "from-desktop" })).length, { timeout: 30_000 }).toBe(1);
  });
});
