// Notes in the real window: a formatted note with a checkbox and a table is
// stored, reopened, and still there after the program starts again.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { existsSync, mkdirSync, writeFileSync } from "node:fs";
import { dirname } from "node:path";
import { after, before, describe, it } from "node:test";
import { By, Key, until } from "selenium-webdriver";
import { CorvellaPage } from "../lib/corvella_page.js";
import { eventually } from "../lib/eventually.js";
import { freshEnvironment, hookLimit, isRunning, openSession } from "../lib/session.js";
import { clickTrayItem, trayBus } from "../lib/tray.js";
import { closeWindow, findWindows, windowPid } from "../lib/x11.js";

const binary = process.env.CORVELLA_BINARY;
const shots = process.env.CORVELLA_SCREENSHOT ? dirname(process.env.CORVELLA_SCREENSHOT) : null;
const patience = 30000;

async function shoot(session, page, name) {
  if (!shots) return;
  await page.afterPaint();
  mkdirSync(shots, { recursive: true });
  writeFileSync(`${shots}/${name}.png`, await session.driver.takeScreenshot(), "base64");
}

const byTestId = (id) => By.css(`[data-testid="${id}"]`);

describe("notes in the real window", () => {
  let env;
  let session;
  let page;

  const start = async () => {
    session = await openSession(binary, env);
    page = new CorvellaPage(session.driver);
    await page.waitForReady(patience);
  };

  const chord = (...keys) => page.chord(...keys);
  const find = (id) => session.driver.wait(until.elementLocated(byTestId(id)), patience);
  const storedNotes = async () => JSON.parse((await page.call("DBSelect", "notes", "")).result);
  // Opens the stored note from its row and types `text` at the caret.
  const typeIntoNote = async (text) => {
    const [note] = await storedNotes();
    await (await session.driver.wait(until.elementLocated(By.css(`[data-note-id="${note.id}"]`)), patience)).click();
    const editor = await find("rich-editor");
    await editor.click();
    await editor.sendKeys(text);
  };

  before(async () => {
    assert.ok(binary && existsSync(binary), `CORVELLA_BINARY must name the built program (got ${binary})`);
    env = freshEnvironment().env;
    await start();
  }, hookLimit);

  after(async () => {
    await session?.stop();
  }, hookLimit);

  it("stores a note typed with bold text, a checkbox and a table", async () => {
    await (await find("new-note")).click();
    const title = await find("note-title-input");
    await title.click();
    await title.sendKeys("Shopping");
    const editor = await find("rich-editor");
    await editor.click();
    await editor.sendKeys("Buy ");
    await chord(Key.CONTROL, "b");
    await editor.sendKeys("milk");
    await chord(Key.CONTROL, "b");
    await editor.sendKeys(Key.ENTER);
    await chord(Key.CONTROL, Key.SHIFT, "c");
    await editor.sendKeys("eggs", Key.ENTER, "grid");

    // Select "grid" and put a 2 × 2 table in its place through the selection toolbar.
    await page.selectEditorText("grid");
    await (await find("toolbar-insertTable")).click();
    await (await find("table-cell-2-2")).click();
    await session.driver.wait(async () => (await session.driver.findElements(By.css('[data-testid="rich-editor"] table td'))).length === 4, patience);
    await shoot(session, page, "window-editor");

    await (await find("note-close")).click();
    await session.driver.wait(async () => (await storedNotes()).length === 1, patience, "the note was not stored");
    const [note] = await storedNotes();
    assert.equal(note.title, "Shopping");
    assert.match(note.content, /<(b|strong)>milk<\/(b|strong)>/);
    assert.match(note.content, /<input[^>]*type="checkbox"[^>]*class="cb-shape-default"|<input[^>]*class="cb-shape-default"[^>]*type="checkbox"/);
    assert.match(note.content, /<table class="border-collapse my-4 w-full"/);
    await shoot(session, page, "window-dashboard");
  });

  it("reopens the note as it was stored", async () => {
    const [note] = await storedNotes();
    await (await session.driver.wait(until.elementLocated(By.css(`[data-note-id="${note.id}"]`)), patience)).click();
    await find("rich-editor");
    assert.equal(await session.driver.findElements(By.css('[data-testid="rich-editor"] table td')).then((c) => c.length), 4);
    assert.equal(await session.driver.findElements(By.css('[data-testid="rich-editor"] input[type="checkbox"]')).then((c) => c.length), 1);
    await (await find("note-close")).click();
    await session.driver.wait(async () => (await session.driver.findElements(byTestId("rich-editor"))).length === 0, patience);
    // Closing an unchanged note writes nothing.
    assert.equal((await storedNotes())[0].updated_at, note.updated_at);
  });

  it("finds the note and the UI's stored preferences unchanged after a restart", async () => {
    const [before] = await storedNotes();
    await session.driver.executeScript('localStorage.setItem("spellcheck-enabled", "false")');
    await session.stop();
    await start();

    const [after] = await storedNotes();
    assert.deepEqual(after, before);
    assert.equal(await session.driver.executeScript('return localStorage.getItem("spellcheck-enabled")'), "false");
    await session.driver.wait(until.elementLocated(By.css(`[data-note-id="${before.id}"]`)), patience);
  });

  it("opens the note from a launch link given to a second launch", async () => {
    const [note] = await storedNotes();
    const status = await new Promise((resolve, reject) => {
      const child = spawn(binary, [`corvella://note?id=${note.id}`], { env, stdio: ["ignore", "ignore", "inherit"] });
      child.once("error", reject);
      child.once("exit", resolve);
    });
    assert.equal(status, 0);
    const title = await find("note-title-input");
    await session.driver.wait(async () => (await title.getText()) === "Shopping", patience, "the linked note did not open");
    await (await find("note-close")).click();
  });

  it("stores the last keys typed right before the window is closed to the tray", async () => {
    await typeIntoNote(" and tea");
    const [windowId] = await findWindows("Corvella", { visibleOnly: true });
    await closeWindow(windowId);
    // Well before the 10 s autosave: the hidden page saved what the editor held back.
    await session.driver.wait(async () => (await storedNotes())[0].content.includes("and tea"), 8000, "the last keys were not stored");
    // A second launch brings the window back for the cases after this one.
    await new Promise((resolve, reject) => {
      const child = spawn(binary, [], { env, stdio: ["ignore", "ignore", "inherit"] });
      child.once("error", reject);
      child.once("exit", resolve);
    });
    await session.driver.wait(async () => (await findWindows("Corvella", { visibleOnly: true })).length === 1, patience);
    await (await find("note-close")).click();
  });

  it("stores the last keys typed right before quitting from the tray with the window shown", async () => {
    await typeIntoNote(" and jam");
    const pid = await windowPid((await findWindows("Corvella", { visibleOnly: true }))[0]);
    await clickTrayItem(trayBus, "Quit");
    await eventually(async () => !isRunning(pid), "the program did not quit");
    await session.stop();
    await start();
    assert.match((await storedNotes())[0].content, /and jam/);
  });

  it("reports whether the web view offers speech recognition", async () => {
    const kind = await session.driver.executeScript(
      "return typeof (window.SpeechRecognition || window.webkitSpeechRecognition)",
    );
    // WebKitGTK offers none today; the voice tool then says it is not supported.
    console.log(`speech recognition in the web view: ${kind}`);
    assert.ok(["undefined", "function"].includes(kind));
  });
});
