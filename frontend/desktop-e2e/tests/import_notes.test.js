// "Import notes…" in the real window: the palette's dialog, the desktop's own
// file dialog answered with the keyboard, and the report. The tray's item
// opens the same dialog. A screenshot of the report is kept beside the others.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { after, before, describe, it } from "node:test";
import { By, Key, until } from "selenium-webdriver";
import { openReadyApp } from "../lib/corvella_page.js";
import { eventually } from "../lib/eventually.js";
import { freshEnvironment, hookLimit } from "../lib/session.js";
import { clickTrayItem, trayBus } from "../lib/tray.js";
import { answerOpenDialog } from "../lib/x11.js";

const binary = process.env.CORVELLA_BINARY;
const shots = process.env.CORVELLA_SCREENSHOT ? dirname(process.env.CORVELLA_SCREENSHOT) : join(import.meta.dirname, "../../../build/desktop-e2e");
const patience = 30000;

// A 2 × 2 red PNG.
const PNG = "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEElEQVR4nGP4z8AARAwQCgAf7gP9i18U1AAAAABJRU5ErkJggg==";
const md5 = createHash("md5").update(Buffer.from(PNG, "base64")).digest("hex");
const note = (title, body, extra = "") =>
  `<note><title>${title}</title><created>20240105T093000Z</created><updated>20240210T170000Z</updated>${extra}` +
  `<content><![CDATA[<?xml version="1.0" encoding="UTF-8"?><!DOCTYPE en-note SYSTEM "http://xml.evernote.com/pub/enml2.dtd">` +
  `<en-note>${body}</en-note>]]></content></note>`;
const EXPORT = `<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE en-export SYSTEM "http://xml.evernote.com/pub/evernote-export4.dtd">
<en-export export-date="20240301T101500Z" application="Evernote" version="10.70">
${note(
  "Trip plans",
  `<div>Day one: the coast.</div><en-media type="image/png" hash="${md5}"/><en-crypt cipher="AES">c2VjcmV0</en-crypt>`,
  `<resource><data encoding="base64">${PNG}</data><mime>image/png</mime><resource-attributes><file-name>coast.png</file-name></resource-attributes></resource>`,
)}
${note("Packing", "<div>Boots, a map.</div>", "<note-attributes><reminder-time>20300601T080000Z</reminder-time></note-attributes>")}
</en-export>
`;

describe("importing notes in the real window", () => {
  let session;
  let page;
  let folder;
  let file;

  const byTestId = (id) => By.css(`[data-testid="${id}"]`);
  const find = (id) => session.driver.wait(until.elementLocated(byTestId(id)), patience);
  const gone = (id) => eventually(async () => (await session.driver.findElements(byTestId(id))).length === 0, `${id} stayed`);
  const text = (element) => session.driver.executeScript("return arguments[0].textContent", element);

  before(async () => {
    folder = mkdtempSync(join(tmpdir(), "corvella-enex-"));
    file = join(folder, "Trip.enex");
    writeFileSync(file, EXPORT);
    ({ session, page } = await openReadyApp(binary, freshEnvironment().env, patience));
  }, hookLimit);

  after(async () => {
    await session?.stop();
    if (folder) rmSync(folder, { recursive: true, force: true });
  }, hookLimit);

  it("imports an Evernote file chosen in the desktop's dialog and shows the report", async () => {
    await page.driver.executeScript("window.e2eMark = true");
    await session.driver.actions().keyDown(Key.CONTROL).keyDown(Key.SHIFT).sendKeys("K").keyUp(Key.SHIFT).keyUp(Key.CONTROL).perform();
    const input = await find("palette-input");
    await input.sendKeys("Import notes", Key.ENTER);
    await find("import-choose");
    await (await find("import-file")).click();
    await answerOpenDialog("Choose an export to import", file);

    const summary = await find("import-summary");
    assert.equal(await text(summary), "Imported 2 notes, 1 folder, 1 attachment and 1 reminder from Evernote");
    const losses = await session.driver.findElements(By.css('[data-testid="import-losses"] li'));
    assert.deepEqual(await Promise.all(losses.map(text)), ["Trip plans: an encrypted section"]);
    // The page stayed: the report was not lost to a reload.
    assert.equal(await page.driver.executeScript("return window.e2eMark === true"), true);

    await page.afterPaint();
    mkdirSync(shots, { recursive: true });
    writeFileSync(join(shots, "window-import-report.png"), await page.screenshot(), "base64");

    const stored = await page.call("DBSelect", "notes", JSON.stringify({ filters: [], order: [], limit: 0 }));
    assert.deepEqual(JSON.parse(stored.result).map((n) => n.title).sort(), ["Packing", "Trip plans"]);
    await (await find("import-report-close")).click();
    await gone("import-report");
  });

  it("opens the same dialog from the tray's item", async () => {
    await clickTrayItem(trayBus, "Import notes...");
    await find("import-choose");
    await (await find("import-cancel")).click();
    await gone("import-choose");
  });
});
