// The app lock in the real window: nothing shows the notes while it is
// unanswered, whichever way the window comes back, and Lock now closes them again.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { after, before, describe, it } from "node:test";
import { By, until } from "selenium-webdriver";
import { LOCAL_USER_ID } from "../../e2e/support/rows.mjs";
import { openReadyApp } from "../lib/corvella_page.js";
import { eventually } from "../lib/eventually.js";
import { freshEnvironment, hookLimit } from "../lib/session.js";
import { clickTrayItem, trayBus } from "../lib/tray.js";
import { closeWindow, findWindows, pressKeys } from "../lib/x11.js";

const binary = process.env.CORVELLA_BINARY;
const patience = 30000;
const password = "correct horse";

describe("the app lock in the real window", () => {
  let session;
  let page;
  let env;
  let noteId;
  const shows = (testId) =>
    session.driver.executeScript(`return document.querySelector('[data-testid="${testId}"]') !== null`);
  const visibleWindow = async () => (await findWindows("Corvella", { visibleOnly: true }))[0];

  before(async () => {
    env = freshEnvironment().env;
    ({ session, page } = await openReadyApp(binary, env, patience));
    noteId = "4c0f8a5e-0000-4000-8000-00000000b10c";
    await page.rows.insert("notes", [{ id: noteId, title: "Behind the lock", content: "<p>private</p>", user_id: LOCAL_USER_ID, position: 0 }]);
    assert.deepEqual(await page.call("SetAppLockPassword", "", password), { ok: true, result: null });
  }, hookLimit);

  after(async () => {
    await session?.stop();
  }, hookLimit);

  const lockedEverywhere = async () => {
    await session.driver.wait(until.elementLocated(By.css('[data-testid="lock-screen"]')), patience);
    assert.equal(await shows("app-ready"), false, "the notes show behind the lock");
    assert.equal((await page.call("DBSelect", "notes", "{}")).ok, false, "the host handed out the notes");
  };

  it("Lock now from the tray closes the open app", async () => {
    await clickTrayItem(trayBus, "Lock now");
    await lockedEverywhere();
  });

  it("keeps the lock screen when its window is closed and opened again from the tray", async () => {
    const window = await visibleWindow();
    await closeWindow(window);
    await eventually(async () => (await visibleWindow()) === undefined, "the window stayed up");
    await clickTrayItem(trayBus, "Open Corvella");
    await eventually(async () => (await visibleWindow()) !== undefined, "the tray did not bring the window back");
    await lockedEverywhere();
  });

  it("shows nothing for a note's link or the capture hotkey while locked", async () => {
    const code = await new Promise((resolve, reject) => {
      const child = spawn(binary, [`corvella://note?id=${noteId}`], { env, stdio: ["ignore", "ignore", "inherit"] });
      child.once("error", reject);
      child.once("exit", resolve);
    });
    assert.equal(code, 0);
    await pressKeys("ctrl+alt+n");
    await page.afterPaint();
    await lockedEverywhere();
    for (const testId of ["rich-editor", "quick-capture", "note-title-input"]) assert.equal(await shows(testId), false, testId);
    assert.equal(await session.driver.executeScript("return document.body.innerText.includes('Behind the lock')"), false);
  });

  it("opens on the password", async () => {
    const field = await session.driver.findElement(By.css('[data-testid="lock-password"]'));
    await field.sendKeys(password);
    await (await session.driver.findElement(By.css('[data-testid="lock-unlock"]'))).click();
    await session.driver.wait(until.elementLocated(By.css('[data-testid="app-ready"]')), patience);
    assert.equal((await page.call("DBSelect", "notes", "{}")).ok, true);
  });
});
