// Turning on the sync folder's encryption in the real window: Settings →
// Sync, the passphrase typed twice with its strength, the recovery code shown
// once, and the status "Encrypted". The folder then holds the key file, and
// the folder key stays in the data folder (no secret service runs on the
// test's private bus), readable by its owner only.
import assert from "node:assert/strict";
import { mkdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { openReadyApp } from "../lib/corvella_page.js";
import { eventually } from "../lib/eventually.js";
import { freshEnvironment, hookLimit } from "../lib/session.js";

const binary = process.env.CORVELLA_BINARY;
const patience = 30000;

describe("encrypting the sync folder in the real window", () => {
  let session;
  let page;
  const fresh = freshEnvironment();
  const folder = join(fresh.root, "shared");
  const textOf = async (css) => session.driver.executeScript("return arguments[0].textContent", await page.find(css));

  before(async () => {
    mkdirSync(folder, { recursive: true });
    ({ session, page } = await openReadyApp(binary, fresh.env, patience));
  }, hookLimit);

  after(async () => {
    await session?.stop();
  }, hookLimit);

  it("asks for the passphrase twice, shows the recovery code and then says Encrypted", async () => {
    const started = await page.call("StartSync", folder, "laptop");
    assert.ok(started.ok, started.message);
    await session.driver.executeScript(`[...document.querySelectorAll('[data-testid="taskbar"] button')].find((b) => b.textContent === "Settings").click();`);
    const encrypt = await page.find('[data-testid="settings-sync-encrypt"]');
    await session.driver.executeScript("arguments[0].scrollIntoView({ block: 'center' })", encrypt);
    await encrypt.click();

    const passphrase = await page.find('[data-testid="sync-encrypt-passphrase"]');
    await passphrase.sendKeys("lantern harbour 2231 by the sea");
    assert.equal(await textOf('[data-testid="sync-encrypt-strength"]'), "Strong");
    await (await page.find('[data-testid="sync-encrypt-repeat"]')).sendKeys("lantern harbour 2231 by the sea");
    await (await page.find('[data-testid="sync-encrypt-submit"]')).click();

    // The moderate key derivation takes a moment; the code appears once it is done.
    let code = "";
    await eventually(
      async () => {
        const shown = await session.driver.findElements({ css: '[data-testid="sync-recovery-code"]' });
        code = shown.length ? await shown[0].getText() : "";
        return code !== "";
      },
      "the recovery code never appeared",
      patience,
    );
    assert.match(code, /^([0-9A-HJKMNP-TV-Z]{5}-){7}[0-9A-HJKMNP-TV-Z]{5}$/);
    assert.ok(await (await page.find('[data-testid="sync-recovery-copy"]')).isEnabled());
    assert.ok(await (await page.find('[data-testid="sync-recovery-print"]')).isEnabled());
    await page.shoot("window-sync-recovery-code");
    await (await page.find('[data-testid="sync-recovery-done"]')).click();

    await eventually(async () => (await textOf('[data-testid="settings-sync-encryption"]')).includes("Encrypted"), "Settings does not say Encrypted", patience);
    const status = await page.call("GetSyncStatus");
    assert.ok(status.ok, status.message);
    assert.deepEqual(
      { enabled: status.result.encryption.enabled, unlocked: status.result.encryption.unlocked },
      { enabled: true, unlocked: true },
    );
    assert.ok(statSync(join(folder, "corvella", "key.json")).isFile());
    const kept = statSync(join(fresh.env.XDG_CONFIG_HOME, "Corvella", "sync-folder-key.json"));
    assert.equal(kept.mode & 0o777, 0o600);
    await page.shoot("window-settings-sync-encrypted");
  });
});
