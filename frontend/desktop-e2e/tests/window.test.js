// The real program in a real window: the embedded UI, the bridge, host
// events, single instance, hide on close, the global hotkey and the tray.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { createServer } from "node:http";
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { CorvellaPage } from "../lib/corvella_page.js";
import { freshEnvironment, hookLimit, isRunning, openSession } from "../lib/session.js";
import { clickTrayItem, trayBus, trayItems } from "../lib/tray.js";
import { closeWindow, findWindows, pressKeys, windowGeometry, windowPid } from "../lib/x11.js";
import { eventually } from "../lib/eventually.js";

const binary = process.env.CORVELLA_BINARY;
const patience = 30000;

/** Starts corvella again with `args`; resolves its exit status. */
function launchAgain(env, args) {
  return new Promise((resolve, reject) => {
    const child = spawn(binary, args, { env, stdio: ["ignore", "ignore", "inherit"] });
    child.once("error", reject);
    child.once("exit", (code) => resolve(code));
  });
}

describe("the corvella window", () => {
  let session;
  let page;
  let env;
  let configHome;
  let windowId;
  let pid;

  before(async () => {
    assert.ok(binary && existsSync(binary), `CORVELLA_BINARY must name the built program (got ${binary})`);
    const fresh = freshEnvironment();
    env = fresh.env;
    configHome = env.XDG_CONFIG_HOME;
    session = await openSession(binary, env);
    page = new CorvellaPage(session.driver);
    await eventually(async () => (await findWindows("Corvella", { visibleOnly: true })).length > 0, "no window");
    [windowId] = await findWindows("Corvella", { visibleOnly: true });
    pid = await windowPid(windowId);
  }, hookLimit);

  after(async () => {
    await session?.stop();
  }, hookLimit);

  it("loads the UI from the embedded files", async () => {
    await page.waitUntilLoaded();
    assert.match(await page.location(), /^app:\/\/localhost\//);
    if (await page.hasRoot()) await page.waitForReady();
    await page.shoot("window");
  });

  it("asks for the lock password at start and opens on the right one", async () => {
    assert.deepEqual(await page.call("SetAppLockPassword", "", "window-secret"), { ok: true, result: null });
    await session.driver.navigate().refresh();
    await page.waitForLockScreen();
    await page.shoot("window-locked");

    await page.typePassword("guess");
    await session.driver.wait(async () => (await page.lockError()) === "Wrong password", patience);
    await page.typePassword("window-secret");
    await page.waitForReady();
    assert.equal(await page.lockError(), null);

    assert.deepEqual(await page.call("SetAppLockPassword", "window-secret", ""), { ok: true, result: null });
  });

  it("answers bound operations and passes their errors on unchanged", async () => {
    const rows = await page.call("DBSelect", "profiles", "");
    assert.equal(rows.ok, true, JSON.stringify(rows));
    assert.ok(Array.isArray(JSON.parse(rows.result)), rows.result);

    assert.deepEqual(await page.call("GetVersion"), { ok: true, result: "1.0.0" });
    assert.deepEqual(await page.call("DBSelect", "nope", ""), { ok: false, message: "unknown table: nope", isError: true });
    assert.deepEqual(await page.call("NoSuchOperation"), { ok: false, message: "unknown operation: NoSuchOperation", isError: true });
  });

  it("loads nothing from the network and offers page script no way to fake host events", async () => {
    const hits = [];
    const server = createServer((request, response) => {
      hits.push(request.url);
      response.writeHead(200, { "Content-Type": "image/png", "Access-Control-Allow-Origin": "*" }).end();
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    const origin = `http://127.0.0.1:${server.address().port}`;
    try {
      const outcome = await session.driver.executeAsyncScript(
        `const [origin, done] = arguments;
         const image = new Promise((resolve) => {
           const img = new Image();
           img.onload = () => resolve("loaded");
           img.onerror = () => resolve("blocked");
           img.src = origin + "/image.png";
         });
         const fetched = fetch(origin + "/data").then(() => "fetched", () => "blocked");
         Promise.all([image, fetched]).then(done);`,
        origin,
      );
      assert.deepEqual(outcome, ["blocked", "blocked"]);
      assert.deepEqual(hits, []);
    } finally {
      server.close();
    }
    assert.deepEqual(await session.driver.executeScript("return Object.keys(window.corvellaHost)"), ["call", "on"]);
  });

  it("takes clips on the port its clipper printed, a free one beside the usual 41890", async () => {
    const port = await session.clipperPort();
    assert.ok(Number.isInteger(port) && port > 0 && port !== 41890, `the clipper listens on ${port}`);
    assert.deepEqual((await page.call("GetClipperStatus")).result, { listening: true, port, problem: "" });
    const token = (await page.call("GetClipperToken")).result;
    const clipped = await fetch(`http://127.0.0.1:${port}/notes`, {
      method: "POST",
      headers: { "Content-Type": "application/json", "X-Corvella-Token": token },
      body: JSON.stringify({ title: "Clipped in the window", content: "<p>From the page</p>" }),
    });
    assert.equal(clipped.status, 201, await clipped.text());
    const notes = await page.rows.select("notes");
    assert.ok(notes.some((n) => n.title === "Clipped in the window"), JSON.stringify(notes.map((n) => n.title)));
  });

  it("serves index.html for the UI's own paths", async () => {
    const indexTitle = await session.driver.getTitle();
    for (const path of ["/dashboard", "/some/deep/path/that/is/not/a/file"]) {
      await session.driver.get(`app://localhost${path}`);
      await page.waitUntilLoaded();
      assert.equal(await session.driver.executeScript("return location.pathname"), path);
      assert.equal(await session.driver.getTitle(), indexTitle, path);
      assert.equal(await session.driver.executeScript("return typeof window.corvellaHost.call"), "function", path);
    }
  });

  it("takes a second launch's link and lets the second process end", async () => {
    await page.recordEvents(["open-note", "quick-capture"]);
    assert.equal(await launchAgain(env, ["corvella://note?id=abc"]), 0);
    assert.equal(await page.waitForEvent("open-note"), "abc");
  });

  // A page on its way out leaves a question for host events unanswered; a
  // reload must neither answer it into a dead script context nor lose the
  // events meant for the new page.
  it("survives reload after reload and the new page still hears host events", async () => {
    for (let round = 0; round < 6; round += 1) {
      if (round % 2) {
        // What F5 does in the window: the page reloads itself.
        await session.driver.executeScript("window.__leaving = true; setTimeout(() => location.reload(), 0)");
        await session.driver.wait(async () => {
          try {
            return (await session.driver.executeScript("return window.__leaving")) !== true;
          } catch {
            return false;  // asked while the page was changing
          }
        }, patience);
      } else {
        await session.driver.navigate().refresh();
      }
      await page.waitForReady();
    }
    assert.ok(isRunning(pid), "the program ended during the reloads");
    await page.recordEvents(["open-note"]);
    assert.equal(await launchAgain(env, ["corvella://note?id=after-reloads"]), 0);
    assert.equal(await page.waitForEvent("open-note"), "after-reloads");
    assert.deepEqual(await page.call("GetVersion"), { ok: true, result: "1.0.0" });
  });

  it("only hides the window when it is closed, and a second launch shows it again", async () => {
    await closeWindow(windowId);
    await eventually(async () => !(await findWindows("Corvella", { visibleOnly: true })).includes(windowId), "the window stayed up");
    assert.ok(isRunning(pid), "closing the window ended the program");
    assert.deepEqual(await page.call("GetVersion"), { ok: true, result: "1.0.0" });

    assert.equal(await launchAgain(env, []), 0);
    await eventually(async () => (await findWindows("Corvella", { visibleOnly: true })).includes(windowId), "the window did not come back");
  });

  it("sends quick-capture on the global hotkey", async () => {
    await page.recordEvents(["quick-capture"]);
    await pressKeys("ctrl+alt+n");
    assert.equal(await page.waitForEvent("quick-capture"), false);
  });

  it("acts on the tray menu's items and quits from it, storing the window's place", async () => {
    const { items } = await trayItems(trayBus);
    const labels = items.map((i) => i.label).filter(Boolean);
    assert.deepEqual(labels, [
      "Corvella v1.0.0", "Open Corvella", "New note", "Lock now", "Export backup...", "Export notes as Markdown...",
      "Import backup...", "Import notes...", "Import Markdown folder...", "Start at login", "Quit",
    ]);
    assert.equal(items.find((i) => i.label === "Corvella v1.0.0").enabled, false);
    assert.equal(items.find((i) => i.label === "Start at login").checked, false);

    await page.recordEvents(["tray-new-note"]);
    await clickTrayItem(trayBus, "New note");
    assert.equal(await page.waitForEvent("tray-new-note"), null);

    const autostartEntry = join(configHome, "autostart", "Corvella.desktop");
    await clickTrayItem(trayBus, "Start at login");
    await eventually(async () => existsSync(autostartEntry), "no login-start entry after the toggle");
    await eventually(async () => (await trayItems(trayBus)).items.find((i) => i.label === "Start at login").checked, "the item kept no check mark");

    const geometry = await windowGeometry(windowId);
    await clickTrayItem(trayBus, "Quit");
    await eventually(async () => !isRunning(pid), "the program did not quit");

    const settings = JSON.parse(readFileSync(join(configHome, "Corvella", "settings.json"), "utf8"));
    assert.deepEqual(settings, {
      window_width: geometry.width,
      window_height: geometry.height,
      window_x: geometry.x,
      window_y: geometry.y,
      maximized: false,
      has_position: true,
    });
  });
});

describe("a launch right after Quit", () => {
  const { CORVELLA_AUTOMATION: _driven, ...env } = freshEnvironment().env;
  const started = [];
  /** Starts corvella as a user does; `ended` resolves its exit status. */
  const start = () => {
    const child = spawn(binary, [], { env, stdio: ["ignore", "ignore", "inherit"] });
    child.ended = new Promise((resolve) => child.once("exit", (code) => resolve(code)));
    started.push(child);
    return child;
  };
  const windowOf = async (child) => {
    for (const id of await findWindows("Corvella", { visibleOnly: true })) if ((await windowPid(id)) === child.pid) return id;
    return null;
  };
  const trayAnswers = async () => {
    try {
      return (await trayItems(trayBus)).items.some((i) => i.label === "Quit");
    } catch {
      return false;  // not on the bus yet
    }
  };

  after(async () => {
    for (const child of started.filter((c) => c.exitCode === null && c.signalCode === null)) {
      child.kill("SIGKILL");
      await child.ended;
    }
  }, hookLimit);

  it("starts the program once the quitting one has ended, instead of handing itself to it", async () => {
    const first = start();
    await eventually(async () => (await windowOf(first)) !== null, "the first launch showed no window");
    await eventually(trayAnswers, "the first launch has no tray menu");
    await clickTrayItem(trayBus, "Quit");
    // As soon as the window has gone, as a user who clicks the launcher again does: the
    // program is then still saving and ending. (Before that the Quit may still wait in
    // its queue behind the launch, which then shows the window it is about to close.)
    while ((await windowOf(first)) !== null) await new Promise((r) => setTimeout(r, 10));
    const second = start();
    assert.equal(await first.ended, 0);
    await eventually(async () => (await windowOf(second)) !== null, "no window after the launch: it went to the program that was quitting");
    assert.ok(isRunning(second.pid), "the second launch ended");

    await eventually(trayAnswers, "the second launch has no tray menu");
    await clickTrayItem(trayBus, "Quit");
    assert.equal(await second.ended, 0);
  });
});
