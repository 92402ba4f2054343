// The command palette and the Settings screen in the real window, and the
// palette's "Print / Save as PDF", which opens the desktop's print dialog.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { By, Key } from "selenium-webdriver";
import { byTestId, openReadyApp } from "../lib/corvella_page.js";
import { freshEnvironment, hookLimit } from "../lib/session.js";
import { execFile, spawn } from "node:child_process";
import { promisify } from "node:util";
import { findWindows, pressKeys, windowChanged, windowImage, windowPid } from "../lib/x11.js";
import { eventually, eventuallyTrue } from "../lib/eventually.js";
import { LOCAL_USER_ID } from "../../e2e/support/rows.mjs";

const run = promisify(execFile);

const binary = process.env.CORVELLA_BINARY;
const patience = 30000;

describe("palette and Settings in the real window", () => {
  let env;
  let session;
  let page;
  const gone = (id) => eventually(async () => (await session.driver.findElements(byTestId(id))).length === 0, `${id} stayed`);
  // WebKitWebDriver keeps modifiers held across a plain sendKeys.
  const openPalette = async () => {
    await session.driver.actions().keyDown(Key.CONTROL).keyDown(Key.SHIFT).sendKeys("K").keyUp(Key.SHIFT).keyUp(Key.CONTROL).perform();
    return page.find(byTestId("palette-input"));
  };

  before(async () => {
    env = freshEnvironment().env;
    ({ session, page } = await openReadyApp(binary, env, patience));
    const notes = [
      { title: "Trip to Lisbon", content: "<p>Pack the <b>travel</b> adapter and book the tram tour</p>", user_id: LOCAL_USER_ID },
      { title: "Travel budget", content: "<p>Flights, hotel and the travel insurance</p>", user_id: LOCAL_USER_ID },
    ];
    await page.rows.insert("notes", notes);
    await session.driver.navigate().refresh();
    await page.waitForReady(patience);
  }, hookLimit);

  after(async () => {
    await session?.stop();
  }, hookLimit);

  it("finds notes by a word and lists the commands", async () => {
    const input = await openPalette();
    await input.sendKeys("travel");
    await eventually(async () => (await session.driver.findElements(byTestId("palette-note-hit"))).length === 2, "no note hits");
    await page.shoot("window-palette");
    await input.sendKeys(Key.ESCAPE);
    await gone("command-palette");
  });

  it("shows the Settings screen with the version", async () => {
    const tab = await session.driver.findElement(By.xpath('//nav[@data-testid="taskbar"]//button[normalize-space()="Settings"]'));
    await tab.click();
    await page.find(byTestId("settings-screen"));
    const version = await page.call("GetVersion");
    assert.equal(version.ok, true);
    const subtitle = await page.find(byTestId("settings-updates-subtitle"));
    let shown = "";
    await eventually(async () => (shown = await session.driver.executeScript("return arguments[0].textContent", subtitle)) === `Version ${version.result}`, `not the version "${version.result}"`).catch((error) => {
      throw new Error(`${error.message}: the row shows "${shown}"`);
    });
    await page.shoot("window-settings");
    await (await page.find(byTestId("settings-shortcuts"))).click();
    await page.find(byTestId("shortcuts-dialog"));
    await page.shoot("window-shortcuts");
  });

  // A page driven by WebDriver never shows the print dialog, so this part runs
  // the program as a user starts it and drives it with the keyboard alone.
  it("opens the print dialog from the palette, and the app still answers once it is closed", async () => {
    await session.stop();
    session = null;
    const { CORVELLA_AUTOMATION: _driven, ...plainEnv } = env;
    const program = spawn(binary, [], { env: plainEnv, stdio: "ignore" });
    try {
      // The program's own window: the driven one's may still be listed while the X server lets it go.
      let main;
      await eventually(async () => {
        for (const id of await findWindows("Corvella", { visibleOnly: true })) if ((await windowPid(id).catch(() => 0)) === program.pid) main = id;
        return main !== undefined;
      }, "no window");
      // What the window shows is all there is to wait on: no driver reads this page.
      const paletteCommand = async (text) => {
        await run("xdotool", ["windowfocus", "--sync", String(main)]);
        const closed = await windowImage(main);
        await pressKeys("ctrl+shift+k");
        if (!(await windowChanged(main, closed))) return false;
        // The field takes the focus a moment after the palette shows: keys typed
        // before it are lost, and the window then shows no text in the field.
        const opened = await windowImage(main);
        await run("xdotool", ["type", "--delay", "30", text]);
        if (!(await windowChanged(main, opened))) return false;
        await pressKeys("Return");
        return true;
      };
      const shows = async (title) => (await findWindows(title, { visibleOnly: true })).length > 0;
      // The page may still be starting when the window maps, and a palette that lost
      // the first keys runs some other command: until the dialog shows, it starts again.
      const runUntilShown = async (text, title) =>
        eventually(async () => {
          if ((await paletteCommand(text)) && (await eventuallyTrue(() => shows(title), 5000))) return true;
          await pressKeys("Escape");
          return false;
        }, `the ${title} dialog never opened`);
      await runUntilShown("print", "Print");
      const [dialog] = await findWindows("Print", { visibleOnly: true });
      await run("xdotool", ["windowfocus", "--sync", String(dialog)]);
      await pressKeys("Escape");
      await eventually(async () => (await findWindows("Print", { visibleOnly: true })).length === 0, "the print dialog stayed open");

      // The palette still opens and reaches the host: its backup export shows the save dialog.
      const exportTitle = "Export Corvella backup";
      await runUntilShown("export backup", exportTitle);
      const [save] = await findWindows(exportTitle, { visibleOnly: true });
      await run("xdotool", ["windowfocus", "--sync", String(save)]);
      await pressKeys("Escape");
      await eventually(async () => (await findWindows(exportTitle, { visibleOnly: true })).length === 0, "the export dialog stayed open");
    } finally {
      program.kill();
      await new Promise((r) => (program.exitCode === null ? program.once("exit", r) : r()));
    }
  });
});
