// Trash, history and the share designer in the real window: each drawn and
// photographed, and "Download PNG" going through the desktop's save dialog.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { readFileSync, rmSync } from "node:fs";
import { promisify } from "node:util";
import { after, before, describe, it } from "node:test";
import { By, Key } from "selenium-webdriver";
import { openReadyApp } from "../lib/corvella_page.js";
import { freshEnvironment, hookLimit } from "../lib/session.js";
import { findWindows } from "../lib/x11.js";
import { LOCAL_USER_ID } from "../../e2e/support/rows.mjs";

const run = promisify(execFile);
const binary = process.env.CORVELLA_BINARY;
const patience = 30000;
const NOTE = "00000000-0000-4000-8000-0000000000e1";

/** Width and height from a PNG's header. */
function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString("latin1"), "PNG");
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

describe("trash, history and sharing in the real window", () => {
  let session;
  let page;
  const gone = async (css) => session.driver.wait(async () => (await session.driver.findElements(By.css(css))).length === 0, patience, `${css} is still there`);
  const click = async (css) => (await page.find(css)).click();
  const openNote = async (title) => {
    const row = await session.driver.wait(
      () => session.driver.executeScript(
        `return [...document.querySelectorAll('[data-testid="note-row"]')].find((r) => r.querySelector('[data-testid="note-title"]')?.textContent === arguments[0]) ?? null;`,
        title,
      ),
      patience,
      `no note titled ${title}`,
    );
    await row.click();
  };

  before(async () => {
    ({ session, page } = await openReadyApp(binary, freshEnvironment().env, patience));
    const minutesAgo = (m) => new Date(Date.now() - m * 60_000).toISOString().replace(/\.\d{3}Z$/, "Z");
    await page.rows.insert("notes", [
      { id: NOTE, title: "Travel plans", content: "<b>Lisbon</b> in May\nBook the train to Porto", user_id: LOCAL_USER_ID, position: 0 },
      { title: "Old shopping list", content: "eggs", user_id: LOCAL_USER_ID, position: 1, is_deleted: true, deleted_at: minutesAgo(90) },
      { title: "Draft letter", content: "Dear ...", user_id: LOCAL_USER_ID, position: 2, is_deleted: true, deleted_at: minutesAgo(3000) },
    ]);
    await page.rows.insert("note_versions", [
      { note_id: NOTE, title: "Travel plans", content: "<b>Lisbon</b> in June", created_at: minutesAgo(60) },
      { note_id: NOTE, title: "Trip", content: "Somewhere warm", created_at: minutesAgo(600) },
    ]);
    await session.driver.navigate().refresh();
    await page.waitForReady(patience);
    await page.find('[data-testid="note-row"]');
  }, hookLimit);

  after(async () => {
    await session?.stop();
  }, hookLimit);

  it("draws the trash with its entries and footer", async () => {
    await session.driver.executeScript('window.dispatchEvent(new CustomEvent("corvella:open-trash"))');
    await page.find('[data-testid="trash-entry"]');
    assert.equal((await session.driver.findElements(By.css('[data-testid="trash-entry"]'))).length, 2);
    await page.shoot("window-trash");
    await click('[data-testid="trash-close"]');
    await gone('[data-testid="trash-dialog"]');
  });

  it("draws the history of the open note with a version previewed as text", async () => {
    await openNote("Travel plans");
    await page.find('[data-testid="note-editor-panel"]');
    await session.driver.executeScript('window.dispatchEvent(new CustomEvent("corvella:open-history"))');
    await page.find('[data-testid="history-version"]');
    await (await session.driver.findElements(By.css('[data-testid="history-version"]')))[0].click();
    assert.equal(await (await page.find('[data-testid="history-preview"]')).getText(), "<b>Lisbon</b> in June");
    await page.shoot("window-history");
    await click('[data-testid="history-close"]');
    await gone('[data-testid="history-dialog"]');
  });

  it("protects the open note through the app's own prompt, storing the hashed password", async () => {
    const more = await session.driver.findElements(By.css('button[aria-label="More tools"]'));
    if (more.length) await more[0].click();
    await click('[data-testid="note-protect"]');
    await (await page.find('[data-testid="password-prompt-input"]')).sendKeys("window secret", Key.ENTER);
    await session.driver.wait(
      async () => (await (await page.find('[data-testid="note-protect"]')).getAttribute("aria-label")) === "Protected (Click to unlock)",
      patience,
      "the note never showed as protected",
    );
    await click('[data-testid="note-close"]');
    await gone('[data-testid="note-editor-panel"]');
    await session.driver.wait(async () => {
      const [note] = await page.rows.select("notes", { id: NOTE });
      return note.is_protected === true && /^[0-9a-f]{32}\$[0-9a-f]{64}$/.test(note.password);
    }, patience, "the protection was not stored in the hashed form");
    await openNote("Travel plans");
    await page.find('[data-testid="note-editor-panel"]');
  });

  it("draws the share designer with the note on a card", async () => {
    const more = await session.driver.findElements(By.css('button[aria-label="More tools"]'));
    if (more.length) await more[0].click();
    await click('[data-testid="note-share"]');
    await page.find('[data-testid="share-card"]');
    await session.driver.executeScript(`[...document.querySelectorAll('[data-testid="share-dialog"] button')].find((b) => b.getAttribute("aria-label") === "Sunset").click();`);
    await session.driver.executeScript('document.querySelector(\'[data-testid="share-show-date"]\').click()');
    assert.match(await (await page.find('[data-testid="share-card"]')).getText(), /Lisbon in May/);
    await page.shoot("window-designer");
  });
  it("saves the card through the desktop's save dialog as a PNG twice the card's size", async () => {
    await page.recordEvents(["download-finished", "download-failed"]);
    const card = await session.driver.executeScript('const r = document.querySelector(\'[data-testid="share-card"]\').getBoundingClientRect(); return { width: r.width, height: r.height };');
    const before = new Set(await findWindows(".+", { visibleOnly: true }));
    await click('[data-testid="share-download"]');
    // The save dialog is the new window; its name field holds the suggested name, so Enter saves.
    // Keys go through the X server to the focused window: GTK ignores keys sent to a window directly.
    let dialog;
    await session.driver.wait(async () => {
      dialog = (await findWindows(".+", { visibleOnly: true })).find((id) => !before.has(id));
      return dialog !== undefined;
    }, patience, "no save dialog opened");
    await run("xdotool", ["windowfocus", "--sync", String(dialog)]);
    await run("xdotool", ["key", "Return"]);
    const { path } = await page.waitForEvent("download-finished", patience);
    assert.match(path, /corvella-\d{13}\.png$/);
    const saved = readFileSync(path);
    rmSync(path);
    assert.deepEqual(pngSize(saved), { width: card.width * 2, height: card.height * 2 });
    assert.deepEqual((await page.recordedEvents()).filter(([name]) => name === "download-failed"), []);
    await session.driver.wait(
      () => session.driver.executeScript('return [...document.querySelectorAll("[data-sonner-toast]")].some((t) => t.textContent.includes(arguments[0]))', `Saved to ${path}`),
      patience,
      "no toast says where the file went",
    );
    // The page's own "saved" toast would speak before the user chose anything.
    assert.equal(await session.driver.executeScript('return document.body.textContent.includes("Image saved successfully")'), false);
    await page.shoot("window-download");
  });
});
