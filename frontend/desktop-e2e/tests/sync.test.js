// Sync in the real window: a second machine (a browser host on a data folder
// of its own) writes into the same sync folder, as a network share would
// carry it; the window applies its note, lists it without a reload, and
// Settings → Sync names the other machine.
import assert from "node:assert/strict";
import { mkdirSync, readdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { after, before, describe, it } from "node:test";
import { By } from "selenium-webdriver";
import { callHost, hostRows } from "../../e2e/support/hostCall.mjs";
import { startServe } from "../../e2e/support/serve.mjs";
import { openReadyApp } from "../lib/corvella_page.js";
import { eventually } from "../lib/eventually.js";
import { freshEnvironment, hookLimit } from "../lib/session.js";

const binary = process.env.CORVELLA_BINARY;
// The browser host built beside the program under test.
process.env.CORVELLA_SERVE ??= join(dirname(binary ?? ""), "corvella-serve");
const patience = 30000;

describe("sync in the real window", () => {
  let session;
  let page;
  let other;
  const fresh = freshEnvironment();
  const folder = join(fresh.root, "shared");
  // textContent: a row scrolled out of the settings pane still counts.
  const textOf = async (css) => session.driver.executeScript("return arguments[0].textContent", await page.find(css));

  before(async () => {
    mkdirSync(folder, { recursive: true });
    ({ session, page } = await openReadyApp(binary, fresh.env, patience));
    other = await startServe();
  }, hookLimit);

  after(async () => {
    await session?.stop();
    await other?.stop();
  }, hookLimit);

  it("sends its own notes, applies the other machine's and lists them at once", async () => {
    const started = await page.call("StartSync", folder, "laptop");
    assert.ok(started.ok, started.message);
    await callHost(other, "StartSync", folder, "desktop");

    // A note written in the window reaches the folder on its own (the pass after a local write).
    await (await page.find('[data-testid="new-note"]')).click();
    const title = await page.find('[data-testid="note-title-input"]');
    await title.click();
    await title.sendKeys("Written on the laptop");
    await (await page.find('[data-testid="note-close"]')).click();
    await eventually(async () => {
      await callHost(other, "SyncNow");
      const notes = await hostRows(other).select("notes");
      return notes.some((n) => n.title === "Written on the laptop");
    }, "the window's note never reached the other machine", 60000);

    await hostRows(other).insert("notes", [{ id: "from-desktop", title: "Written on the desktop", content: "<p>Carried over</p>" }]);
    await callHost(other, "SyncNow");
    const passed = await page.call("SyncNow");
    assert.ok(passed.ok, passed.message);
    await eventually(
      async () => (await session.driver.findElements(By.css('[data-note-id="from-desktop"]'))).length === 1,
      "the other machine's note is not in the list",
      patience,
    );

    await session.driver.executeScript(`[...document.querySelectorAll('[data-testid="taskbar"] button')].find((b) => b.textContent === "Settings").click();`);
    await eventually(async () => (await textOf('[data-testid="settings-sync-machines"]')).includes("desktop"), "Settings does not name the other machine", patience);
    assert.match(await textOf('[data-testid="settings-sync-now-subtitle"]'), /^Last synced /);
    const sync = await page.find('[data-testid="settings-sync-folder"]');
    await session.driver.executeScript("arguments[0].scrollIntoView({ block: 'start' })", sync);
    await page.shoot("window-settings-sync");

    const sent = readdirSync(join(folder, "corvella", "changes"));
    assert.equal(sent.length, 2, `one folder of change files per machine, got ${sent.join(", ")}`);
  });
});
