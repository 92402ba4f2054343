// Quick capture and reminders in the real window: the global hotkey turns the
// hidden window into the compact capture box, and a reminder the scheduler
// finds due takes the screen until it is answered, also over the first-run
// tour, whose keys it keeps.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { existsSync } from "node:fs";
import { after, before, describe, it } from "node:test";
import { By, Key } from "selenium-webdriver";
import { byTestId, CorvellaPage } from "../lib/corvella_page.js";
import { freshEnvironment, hookLimit, openSession } from "../lib/session.js";
import { startWindowManager, windowManager } from "../lib/window_manager.js";
import { screenSize, windowState } from "../lib/window_state.js";
import { findWindows, pressKeys, windowGeometry } from "../lib/x11.js";
import { eventually } from "../lib/eventually.js";
import { LOCAL_USER_ID } from "../../e2e/support/rows.mjs";

const binary = process.env.CORVELLA_BINARY;
const patience = 30000;
// The scheduler's first pass comes 8 s after start, then one every 30 s.
const schedulerPatience = 45000;

const two = (n) => String(n).padStart(2, "0");
const localStamp = (at = new Date()) => ({
  date: `${at.getFullYear()}-${two(at.getMonth() + 1)}-${two(at.getDate())}`,
  time: `${two(at.getHours())}:${two(at.getMinutes())}`,
});

describe("quick capture and reminders in the real window", () => {
  let env;
  let session;
  let page;
  let windowId;
  let manager;
  const gone = (id) => eventually(async () => (await session.driver.findElements(byTestId(id))).length === 0, `${id} stayed`);
  const launchAgain = (...args) =>
    new Promise((resolve, reject) => {
      const child = spawn(binary, args, { env, stdio: ["ignore", "ignore", "inherit"] });
      child.once("error", reject);
      child.once("exit", resolve);
    });
  const visible = async () => (await findWindows("Corvella", { visibleOnly: true })).includes(windowId);

  before(async () => {
    assert.ok(binary && existsSync(binary), `CORVELLA_BINARY must name the built program (got ${binary})`);
    env = freshEnvironment().env;
    manager = await startWindowManager(env);
    session = await openSession(binary, env);
    page = new CorvellaPage(session.driver);
    await page.waitForReady();
    await eventually(async () => (await findWindows("Corvella", { visibleOnly: true })).length > 0, "no window");
    [windowId] = await findWindows("Corvella", { visibleOnly: true });
  }, hookLimit);

  after(async () => {
    await session?.stop();
    manager?.stop();
  }, hookLimit);

  it("makes the hidden window a 520×220 capture box on Ctrl+Alt+N, stores the note on Enter and hides at its former size", async () => {
    const former = await windowGeometry(windowId);
    assert.deepEqual(await page.call("HideWindow"), { ok: true, result: null });
    await eventually(async () => !(await visible()), "the window stayed up");

    await pressKeys("ctrl+alt+n");
    await eventually(visible, "the hotkey did not show the window");
    // Where the box lands depends on the window manager's frame; its size does not.
    await eventually(async () => {
      const { width, height } = await windowGeometry(windowId);
      return width === 520 && height === 220;
    }, `the capture box is not 520×220: ${JSON.stringify(await windowGeometry(windowId))}`);
    const form = await page.find(byTestId("quick-capture"));
    assert.equal(await form.getAttribute("data-mode"), "compact");
    await page.shoot("window-quick-capture");

    const text = await page.find(byTestId("quick-capture-text"));
    await session.driver.wait(async () => (await session.driver.executeScript("return document.activeElement?.dataset.testid")) === "quick-capture-text", patience);
    await text.sendKeys("  Pick up the parcel");
    await text.sendKeys(Key.ENTER);
    await eventually(async () => (await page.rows.select("notes")).some((note) => note.title === "Pick up the parcel"), "the quick note was not stored");
    await eventually(async () => !(await visible()), "the window stayed up after the save");

    // The next show, by a second launch, finds the window as it was before the hotkey.
    assert.equal(await launchAgain(), 0);
    await eventually(visible, "the window did not come back");
    await eventually(
      async () => JSON.stringify(await windowGeometry(windowId)) === JSON.stringify(former),
      `the window came back as ${JSON.stringify(await windowGeometry(windowId))}, not ${JSON.stringify(former)}`,
      5000,
    );
    await gone("quick-capture");
  });

  it("opens the overlay form on Ctrl+Alt+N while the window is up, and keeps the window as it was", async () => {
    const former = await windowGeometry(windowId);
    await pressKeys("ctrl+alt+n");
    const form = await page.find(byTestId("quick-capture"));
    assert.equal(await form.getAttribute("data-mode"), "overlay");
    const text = await page.find(byTestId("quick-capture-text"));
    await session.driver.wait(async () => (await session.driver.executeScript("return document.activeElement?.dataset.testid")) === "quick-capture-text", patience);
    await text.sendKeys("Book the table", Key.ENTER);
    await eventually(async () => (await page.rows.select("notes")).some((note) => note.title === "Book the table"), "the overlay note was not stored");
    await gone("quick-capture");
    assert.ok(await visible(), "the window went away");
    assert.deepEqual(await windowGeometry(windowId), former);
  });

  const noManager = !windowManager && "needs a window manager (openbox) to see full screen and keep-above";
  it("shows a due reminder in a full-screen window kept above, and Done completes it and leaves full screen", { skip: noManager }, async () => {
    const id = "00000000-0000-4000-8000-0000000000d1";
    const before = await windowGeometry(windowId);
    await page.rows.insert("reminders", [{ id, text: "Take the medicine", ...localStamp(), user_id: LOCAL_USER_ID, repeat: "none" }]);

    const text = await page.find(byTestId("reminder-alert-text"), schedulerPatience);
    assert.equal(await text.getText(), "Take the medicine");
    await eventually(async () => {
      const state = await windowState(windowId);
      return state.includes("_NET_WM_STATE_FULLSCREEN") && state.includes("_NET_WM_STATE_ABOVE");
    }, `the window is not full screen and above: ${await windowState(windowId)}`);
    const screen = await screenSize();
    await eventually(async () => {
      const { width, height } = await windowGeometry(windowId);
      return width === screen.width && height === screen.height;
    }, "the full-screen window does not cover the screen");
    await page.shoot("window-alert");

    await (await page.find(byTestId("reminder-alert-done"))).click();
    await gone("reminder-alert");
    await eventually(async () => !(await windowState(windowId)).includes("_NET_WM_STATE_FULLSCREEN"), "the window stayed full screen");
    await eventually(async () => !(await windowState(windowId)).includes("_NET_WM_STATE_ABOVE"), "the window stayed above");
    await eventually(async () => (await page.rows.select("reminders", { id }))[0]?.completed === true, "the reminder was not completed");
    const after = await windowGeometry(windowId);
    assert.deepEqual({ width: after.width, height: after.height }, { width: before.width, height: before.height });
  });

  it("opens the reminders panel for the reminders link a clicked notification hands over", async () => {
    assert.equal(await launchAgain("corvella://reminders"), 0);
    await page.find(byTestId("reminders-panel"));
  });

  it("shows a reminder that comes due during the first-run tour above it, keeps Tab from the keyboard and takes Escape", async () => {
    // The tour comes back when neither the profile nor the local flag remembers it.
    await page.rows.update("profiles", { has_seen_onboarding: false }, { id: LOCAL_USER_ID });
    await session.driver.executeScript('localStorage.removeItem("hasSeenOnboarding");');
    await session.driver.navigate().refresh();
    const tour = () => session.driver.findElements(By.css(".driver-popover"));
    await eventually(async () => (await tour()).length === 1, "the tour did not start");
    await page.rows.insert("reminders", [{ text: "Stretch", ...localStamp(), user_id: LOCAL_USER_ID, repeat: "none" }]);
    await page.find(byTestId("reminder-alert"), schedulerPatience);
    await page.shoot("window-alert-over-tour");

    const inAlert = () => session.driver.executeScript('return !!document.activeElement?.closest("[data-testid=\'reminder-alert\']");');
    for (const keys of ["Tab", "Tab", "Tab", "shift+Tab", "Right"]) {
      await pressKeys(keys);
      assert.ok(await inAlert(), `focus left the alert after ${keys}`);
    }
    await pressKeys("Escape");
    await gone("reminder-alert");
    assert.equal((await tour()).length, 1, "Escape on the alert also ended the tour");
    assert.equal(await (await session.driver.findElement(By.css(".driver-popover-progress-text"))).getText(), "1 of 7");
    await pressKeys("Escape");
    await eventually(async () => (await tour()).length === 0, "Escape did not end the tour once the alert was gone");
  });
});
