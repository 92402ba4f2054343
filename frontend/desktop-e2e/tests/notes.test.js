// Notes in the real window: a formatted note with a checkbox and a table is
// stored, reopened, and still there after the program starts again.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { existsSync } from "node:fs";
import { after, before, describe, it } from "node:test";
import { By, Key, until } from "selenium-webdriver";
import { byTestId, CorvellaPage } from "../lib/corvella_page.js";
import { eventually } from "../lib/eventually.js";
import { freshEnvironment, hookLimit, isRunning, openSession } from "../lib/session.js";
import { clickTrayItem, trayBus } from "../lib/tray.js";
import { closeWindow, findWindows, windowPid } from "../lib/x11.js";

const binary = process.env.CORVELLA_BINARY;
const patience = 30000;

describe("notes in the real window", () => {
  let env;
  let session;
  let page;

  const start = async () => {
    session = await openSession(binary, env);
    page = new CorvellaPage(session.driver);
    await page.waitForReady(patience);
  };
  // Opens the stored note from its row and types `text` at the caret.
  const typeIntoNote = async (text) => {
    const [note] = await page.rows.select("notes");
    await (await session.driver.wait(until.elementLocated(By.css(`[data-note-id="${note.id}"]`)), patience)).click();
    const editor = await page.find(byTestId("rich-editor"));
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
    await (await page.find(byTestId("new-note"))).click();
    const title = await page.find(byTestId("note-title-input"));
    await title.click();
    await title.sendKeys("Shopping");
    const editor = await page.find(byTestId("rich-editor"));
    await editor.click();
    await editor.sendKeys("Buy ");
    await page.chord(Key.CONTROL, "b");
    await editor.sendKeys("milk");
    await page.chord(Key.CONTROL, "b");
    await editor.sendKeys(Key.ENTER);
    await page.chord(Key.CONTROL, Key.SHIFT, "c");
    await editor.sendKeys("eggs", Key.ENTER, "grid");

    // Select "grid" and put a 2 × 2 table in its place through the selection toolbar.
    await page.selectEditorText("grid");
    await (await page.find(byTestId("toolbar-insertTable"))).click();
    await (await page.find(byTestId("table-cell-2-2"))).click();
    await session.driver.wait(async () => (await session.driver.findElements(By.css('[data-testid="rich-editor"] table td'))).length === 4, patience);
    await page.shoot("window-editor");

    await (await page.find(byTestId("note-close"))).click();
    await session.driver.wait(async () => (await page.rows.select("notes")).length === 1, patience, "the note was not stored");
    const [note] = await page.rows.select("notes");
    assert.equal(note.title, "Shopping");
    assert.match(note.content, /<(b|strong)>milk<\/(b|strong)>/);
    assert.match(note.content, /<input[^>]*type="checkbox"[^>]*class="cb-shape-default"|<input[^>]*class="cb-shape-default"[^>]*type="checkbox"/);
    assert.match(note.content, /<table class="border-collapse my-4 w-full"/);
    await page.shoot("window-dashboard");
  });

  it("reopens the note as it was stored", async () => {
    const [note] = await page.rows.select("notes");
    await (await session.driver.wait(until.elementLocated(By.css(`[data-note-id="${note.id}"]`)), patience)).click();
    await page.find(byTestId("rich-editor"));
    assert.equal(await session.driver.findElements(By.css('[data-testid="rich-editor"] table td')).then((c) => c.length), 4);
    assert.equal(await session.driver.findElements(By.css('[data-testid="rich-editor"] input[type="checkbox"]')).then((c) => c.length), 1);
    await (await page.find(byTestId("note-close"))).click();
    await session.driver.wait(async () => (await session.driver.findElements(byTestId("rich-editor"))).length === 0, patience);
    // Closing an unchanged note writes nothing.
    assert.equal((await page.rows.select("notes"))[0].updated_at, note.updated_at);
  });

  it("finds the note and the UI's stored preferences unchanged after a restart", async () => {
    const [before] = await page.rows.select("notes");
    await session.driver.executeScript('localStorage.setItem("spellcheck-enabled", "false")');
    await session.stop();
    await start();

    const [after] = await page.rows.select("notes");
    assert.deepEqual(after, before);
    assert.equal(await session.driver.executeScript('return localStorage.getItem("spellcheck-enabled")'), "false");
    await session.driver.wait(until.elementLocated(By.css(`[data-note-id="${before.id}"]`)), patience);
  });

  it("opens the note from a launch link given to a second launch", async () => {
    const [note] = await page.rows.select("notes");
    const status = await new Promise((resolve, reject) => {
      const child = spawn(binary, [`corvella://note?id=${note.id}`], { env, stdio: ["ignore", "ignore", "inherit"] });
      child.once("error", reject);
      child.once("exit", resolve);
    });
    assert.equal(status, 0);
    const title = await page.find(byTestId("note-title-input"));
    await session.driver.wait(async () => (await title.getText()) === "Shopping", patience, "the linked note did not open");
    await (await page.find(byTestId("note-close"))).click();
  });

  it("stores the last keys typed right before the window is closed to the tray", async () => {
    await typeIntoNote(" and tea");
    const [windowId] = await findWindows("Corvella", { visibleOnly: true });
    await closeWindow(windowId);
    // Well before the 10 s autosave: the hidden page saved what the editor held back.
    await session.driver.wait(async () => (await page.rows.select("notes"))[0].content.includes("and tea"), 8000, "the last keys were not stored");
    // A second launch brings the window back for the cases after this one.
    await new Promise((resolve, reject) => {
      const child = spawn(binary, [], { env, stdio: ["ignore", "ignore", "inherit"] });
      child.once("error", reject);
      child.once("exit", resolve);
    });
    await session.driver.wait(async () => (await findWindows("Corvella", { visibleOnly: true })).length === 1, patience);
    await (await page.find(byTestId("note-close"))).click();
  });

  it("stores the last keys typed right before quitting from the tray with the window shown", async () => {
    await typeIntoNote(" and jam");
    const pid = await windowPid((await findWindows("Corvella", { visibleOnly: true }))[0]);
    await clickTrayItem(trayBus, "Quit");
    await eventually(async () => !isRunning(pid), "the program did not quit");
    await session.stop();
    await start();
    assert.match((await page.rows.select("notes"))[0].content, /and jam/);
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
