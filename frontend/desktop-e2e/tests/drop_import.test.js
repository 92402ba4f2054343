// Drags onto the real window from another program with the X server's own
// pointer: an Evernote export asks "Import …?" and comes in with its report,
// an image file dropped on the editor is stored and shown in the note, and
// other drops (text) still reach the page.
import assert from "node:assert/strict";
import { existsSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { after, before, describe, it } from "node:test";
import { PNG } from "pngjs";
import { By, Key, until } from "selenium-webdriver";
import { byTestId, openReadyApp } from "../lib/corvella_page.js";
import { eventually } from "../lib/eventually.js";
import { freshEnvironment, hookLimit } from "../lib/session.js";
import { dragOnto, findWindows } from "../lib/x11.js";

const binary = process.env.CORVELLA_BINARY;
const patience = 30000;

/** A 120x80 PNG, sky over sand, large enough to see in a screenshot. */
function coastPng() {
  const png = new PNG({ width: 120, height: 80 });
  for (let i = 0; i < 120 * 80; i++) png.data.set(i < 120 * 50 ? [70, 130, 200, 255] : [225, 200, 140, 255], i * 4);
  return PNG.sync.write(png);
}

const EXPORT = `<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE en-export SYSTEM "http://xml.evernote.com/pub/evernote-export4.dtd">
<en-export export-date="20240301T101500Z" application="Evernote" version="10.70">
<note><title>Harbour walk</title><created>20240105T093000Z</created><updated>20240210T170000Z</updated>
<content><![CDATA[<?xml version="1.0" encoding="UTF-8"?><!DOCTYPE en-note SYSTEM "http://xml.evernote.com/pub/enml2.dtd"><en-note><div>Start at the pier.</div></en-note>]]></content></note>
</en-export>
`;

describe("dropping files on the real window", () => {
  let session;
  let page;
  let folder;
  const fresh = freshEnvironment();
  const attachments = () => {
    const dir = join(fresh.env.XDG_CONFIG_HOME, "Corvella", "attachments");
    return existsSync(dir) ? readdirSync(dir) : [];
  };

  const find = (id) => session.driver.wait(until.elementLocated(byTestId(id)), patience);
  const text = (element) => session.driver.executeScript("return arguments[0].textContent", element);
  /** Drags `offer` (as for dragOnto) onto the centre of the element `selector` names and lets go. */
  const dragOn = async (selector, offer) => {
    const [windowId] = await findWindows("Corvella", { visibleOnly: true });
    const spot = await session.driver.executeScript(
      `const box = document.querySelector(arguments[0]).getBoundingClientRect();
       return { at: [box.x + box.width / 2, box.y + box.height / 2], view: [window.innerWidth, window.innerHeight] };`,
      selector,
    );
    return dragOnto(windowId, offer, spot);
  };

  before(async () => {
    folder = mkdtempSync(join(tmpdir(), "corvella-drop-"));
    ({ session, page } = await openReadyApp(binary, fresh.env, patience));
  }, hookLimit);

  after(async () => {
    await session?.stop();
    if (folder) rmSync(folder, { recursive: true, force: true });
    rmSync(fresh.root, { recursive: true, force: true });
  }, hookLimit);

  it("asks before importing a dropped Evernote export, then imports it and shows the report", async () => {
    // A space in the name travels escaped in the drag's address.
    const file = join(folder, "Harbour walks.enex");
    writeFileSync(file, EXPORT);
    const dropped = await dragOn("body", { uris: [pathToFileURL(file).href] });
    assert.ok(dropped.taken, `the window refused the drop: ${dropped.heard.join(" | ")}`);

    const confirm = await find("import-dropped");
    assert.equal(await confirm.getAttribute("aria-label"), "Import Harbour walks.enex?");
    assert.deepEqual(await page.rows.select("notes"), []);
    await (await find("import-dropped-confirm")).click();

    const summary = await find("import-summary");
    assert.equal(await text(summary), "Imported 1 note and 1 folder from Evernote");
    // The file's notebook is named after it.
    const folders = await page.rows.select("folders");
    assert.deepEqual(folders.map((f) => f.name), ["Harbour walks"]);
    const notes = await page.rows.select("notes");
    assert.deepEqual(notes.map((n) => [n.title, n.folder_id]), [["Harbour walk", folders[0].id]]);
    assert.match(notes[0].content, /Start at the pier\./);
    await (await find("import-report-close")).click();
    await eventually(async () => (await session.driver.findElements(byTestId("import-report"))).length === 0, "the report stayed open");
    // The list shows it without a reload.
    await eventually(
      async () => (await session.driver.findElements(By.css('[data-testid="note-row"]'))).length === 1,
      "the imported note never showed in the list",
    );
  });

  it("still hands other drops to the page: text dropped on the editor goes into the note", async () => {
    // The progress toast slides away over the new-note button: wait until it has gone.
    await eventually(async () => (await session.driver.findElements(By.css("[data-sonner-toast]"))).length === 0, "the progress toast stayed");
    await (await page.find(byTestId("new-note"))).click();
    const editor = await page.find(byTestId("rich-editor"));
    await editor.click();
    await editor.sendKeys("Seen from the pier: ");

    const dropped = await dragOn('[data-testid="rich-editor"]', { text: "a heron" });
    assert.ok(dropped.taken, `the window refused the drop: ${dropped.heard.join(" | ")}`);
    await eventually(async () => (await text(editor)).includes("a heron"), "the dropped text never reached the editor");
    assert.equal((await session.driver.findElements(byTestId("import-dropped"))).length, 0);
  });

  it("stores an image file dropped on the editor and shows it where it was let go", async () => {
    const image = join(folder, "coast.png");
    writeFileSync(image, coastPng());
    const before = attachments();
    const dropped = await dragOn('[data-testid="rich-editor"]', { uris: [pathToFileURL(image).href] });
    assert.ok(dropped.taken, `the window refused the drop: ${dropped.heard.join(" | ")}`);

    const shown = () =>
      session.driver.executeScript(`
        return [...document.querySelectorAll('[data-testid="rich-editor"] img')]
          .filter((img) => img.complete && img.naturalWidth === 120).map((img) => img.getAttribute("src"));`);
    await eventually(async () => (await shown()).length === 1, "the dropped image was never shown in the editor");
    const [src] = await shown();
    assert.match(src, /^\/attachments\/[0-9a-f-]{36}\.png$/);
    assert.deepEqual(attachments().filter((name) => !before.includes(name)), [src.slice("/attachments/".length)]);
    // Neither WebKit's link to the file nor the importer.
    const editor = await page.find(byTestId("rich-editor"));
    assert.equal(await session.driver.executeScript("return arguments[0].querySelector('a[href^=\"file:\"]') !== null", editor), false);
    assert.equal((await session.driver.findElements(byTestId("import-dropped"))).length, 0);

    await page.chord(Key.CONTROL, "s");
    await eventually(async () => {
      const notes = await page.rows.select("notes");
      return notes.some((n) => n.content.includes(`<img src="${src}"`) && n.content.includes("a heron"));
    }, "the note was never stored with the image");
    await page.shoot("window-dropped-image");
  });

  it("stores nothing for an image file dropped away from the editor", async () => {
    const image = join(folder, "pier.png");
    writeFileSync(image, coastPng());
    const before = attachments();
    const images = () => session.driver.executeScript("return document.querySelectorAll('[data-testid=\"rich-editor\"] img').length");
    const shownBefore = await images();
    const dropped = await dragOn('[data-testid="note-title-input"]', { uris: [pathToFileURL(image).href] });
    assert.ok(dropped.taken, `the window refused the drop: ${dropped.heard.join(" | ")}`);
    // The page has heard the drop once a drop of text after it has gone into the note.
    const editor = await page.find(byTestId("rich-editor"));
    const text = () => session.driver.executeScript("return arguments[0].textContent", editor);
    await dragOn('[data-testid="rich-editor"]', { text: " and gulls" });
    await eventually(async () => (await text()).includes("and gulls"), "the text dropped after it never reached the editor");
    assert.deepEqual(attachments(), before);
    assert.equal(await images(), shownBefore);
    assert.equal((await session.driver.findElements(byTestId("import-dropped"))).length, 0);
  });
});
