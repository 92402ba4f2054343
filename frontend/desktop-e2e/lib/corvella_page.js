// The page object for the UI inside the real window.
import assert from "node:assert/strict";
import { existsSync, mkdirSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { By, Key, until } from "selenium-webdriver";
import { Rows } from "../../e2e/support/rows.mjs";
import { freshEnvironment, openSession } from "./session.js";

/** How long a case waits for what it expects to see. */
export const patience = 30000;

/** The folder screenshots land in: beside CORVELLA_SCREENSHOT (run.sh sets it), else build/desktop-e2e. */
export const shotsFolder = dirname(process.env.CORVELLA_SCREENSHOT ?? resolve(import.meta.dirname, "../../../build/desktop-e2e/window.png"));

/** The element with this data-testid. */
export const byTestId = (id) => By.css(`[data-testid="${id}"]`);

/**
 * Starts the program at `binary` in a session and waits for the unlocked app;
 * a start that never gets there ends its session instead of leaving it running.
 */
export async function openReadyApp(binary, env = freshEnvironment().env, timeout = 30000, sessionOptions = {}) {
  assert.ok(binary && existsSync(binary), `CORVELLA_BINARY must name the built program (got ${binary})`);
  const session = await openSession(binary, env, sessionOptions);
  const page = new CorvellaPage(session.driver);
  try {
    await page.waitForReady(timeout);
  } catch (error) {
    await session.stop();
    throw error;
  }
  return { session, page };
}

// In the page: the first occurrence of arguments[0] inside one text node of the
// rich-text editor, as a Range, or null.
const editorRangeOf = `
  const editor = document.querySelector('[data-testid="rich-editor"]');
  const range = (() => {
    if (!editor) return null;
    const walker = document.createTreeWalker(editor, NodeFilter.SHOW_TEXT);
    for (let node; (node = walker.nextNode()); ) {
      const at = node.data.indexOf(arguments[0]);
      if (at < 0) continue;
      const found = document.createRange();
      found.setStart(node, at);
      found.setEnd(node, at + arguments[0].length);
      return found;
    }
    return null;
  })();`;

// In the page: repaints a 1-pixel, 1 %-opaque dot every frame (no pixel it
// covers changes) until window.e2eStopPainting() or ten seconds.
const keepPainting = `
  const dot = document.createElement("div");
  dot.style.cssText = "position:fixed;left:0;top:0;width:1px;height:1px;opacity:0.01;pointer-events:none;z-index:2147483647";
  document.documentElement.append(dot);
  const until = performance.now() + 10000;
  let on = true, odd = false;
  window.e2eStopPainting = () => { on = false; dot.remove(); delete window.e2eStopPainting; };
  const tick = (now) => {
    if (!on) return;
    if (now > until) return window.e2eStopPainting();
    dot.style.background = (odd = !odd) ? "#010101" : "#000";
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);`;

export class CorvellaPage {
  constructor(driver) {
    this.driver = driver;
    /** Rows read and written straight through the bridge; a refused call throws the host's error. */
    this.rows = new Rows(async (op, ...args) => {
      const answer = await this.call(op, ...args);
      if (!answer.ok) throw new Error(`${op}: ${answer.message}`);
      return answer.result;
    });
  }

  /** Waits for the first element `locator` (a By, or a CSS selector) finds. */
  find(locator, timeout = patience) {
    const by = typeof locator === "string" ? By.css(locator) : locator;
    return this.driver.wait(until.elementLocated(by), timeout, `nothing matches ${locator}`);
  }

  /**
   * Saves what the window shows, once it has settled, as `<name>.png` in the
   * screenshots folder; resolves the PNG's bytes.
   */
  async shoot(name) {
    await this.afterPaint();
    const png = Buffer.from(await this.screenshot(), "base64");
    mkdirSync(shotsFolder, { recursive: true });
    writeFileSync(join(shotsFolder, `${name}.png`), png);
    return png;
  }

  /**
   * What the window shows, as WebDriver's base64 PNG. Painting without the GL
   * compositor (a machine without a GPU, as under Xvfb), WebKit answers a
   * screenshot with the next frame it paints, and a still page paints none:
   * a dot no one can see is repainted every frame until the answer is in.
   */
  async screenshot() {
    await this.driver.executeScript(keepPainting);
    try {
      return await this.driver.takeScreenshot();
    } finally {
      await this.driver.executeScript("window.e2eStopPainting?.()");
    }
  }

  /**
   * Presses keys together ("Control", "b"), modifiers first, through the
   * actions API: WebKitWebDriver keeps modifiers held across a plain sendKeys.
   */
  async chord(...keys) {
    const letter = keys.pop();
    let actions = this.driver.actions();
    for (const key of keys) actions = actions.keyDown(key);
    actions = actions.sendKeys(letter);
    for (const key of keys.reverse()) actions = actions.keyUp(key);
    await actions.perform();
  }

  location() {
    return this.driver.executeScript("return document.location.href");
  }

  async waitUntilLoaded(timeout = 30000) {
    await this.driver.wait(async () => (await this.driver.executeScript("return document.readyState")) === "complete", timeout);
  }

  /**
   * Waits for the unlocked app. A fresh data folder would greet the cases with
   * the first-run chooser and tour: they are marked seen and the page reloaded once.
   */
  async waitForReady(timeout = 30000) {
    await this.driver.wait(until.elementLocated(By.css('[data-testid="app-ready"]')), timeout);
    const fresh = await this.driver.executeScript(
      'const fresh = localStorage.getItem("hasSeenOnboarding") !== "true" || localStorage.getItem("hasSeenThemeOnboarding") === null;' +
        'localStorage.setItem("hasSeenOnboarding", "true"); localStorage.setItem("hasSeenThemeOnboarding", "true"); return fresh;',
    );
    if (!fresh) return;
    await this.driver.navigate().refresh();
    await this.driver.wait(until.elementLocated(By.css('[data-testid="app-ready"]')), timeout);
  }

  async waitForLockScreen(timeout = 30000) {
    await this.driver.wait(until.elementLocated(By.css('[data-testid="lock-screen"]')), timeout);
  }

  /** Types into the lock screen's field and presses Enter. */
  async typePassword(password) {
    const field = await this.driver.findElement(By.css('[data-testid="lock-password"]'));
    await field.sendKeys(password, Key.ENTER);
  }

  async lockError() {
    const found = await this.driver.findElements(By.css('[data-testid="lock-error"]'));
    return found.length ? found[0].getText() : null;
  }

  /**
   * Resolves once the page shows what it settles on: its fonts and images
   * loaded, its transitions and finite animations ended, and a frame painted
   * after that. Endless ones (a spinner) are not waited for.
   */
  afterPaint() {
    return this.driver.executeAsyncScript(`
      const done = arguments[arguments.length - 1];
      const frame = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
      const ending = () => document.getAnimations().filter((a) => a.playState === "running" && a.effect?.getComputedTiming().endTime !== Infinity);
      const images = () => [...document.images].filter((img) => !img.complete).map((img) => img.decode().catch(() => {}));
      (async () => {
        await document.fonts.ready;
        // An animation that ends may start the next one (a toast slides in, then the list moves up).
        for (let round = 0; round < 20; round++) {
          await frame();
          const waits = [...ending().map((a) => a.finished.catch(() => {})), ...images()];
          if (!waits.length) break;
          await Promise.all(waits);
        }
        await frame();
      })().then(() => done(), () => done());`);
  }

  /** Selects the first occurrence of `text` in the editor, as a double click on a word would. */
  async selectEditorText(text) {
    const selected = await this.driver.executeScript(
      `${editorRangeOf}
       if (!range) return null;
       getSelection().removeAllRanges();
       getSelection().addRange(range);
       return getSelection().toString();`,
      text,
    );
    assert.equal(selected, text, `"${text}" is not in the editor`);
  }

  /** The box of the first occurrence of `text` in the editor, in window pixels, or null. */
  editorTextBox(text) {
    return this.driver.executeScript(
      `${editorRangeOf}
       if (!range) return null;
       const { left, right, top, bottom } = range.getBoundingClientRect();
       return { left, right, top, bottom };`,
      text,
    );
  }

  hasRoot() {
    return this.driver.executeScript('return document.getElementById("root") !== null');
  }

  /** Calls a bound operation; resolves { ok, result } or { ok: false, message, isError }. */
  call(op, ...args) {
    return this.driver.executeAsyncScript(
      `const [op, args, done] = [arguments[0], arguments[1], arguments[arguments.length - 1]];
       window.corvellaHost.call(op, ...args).then(
         (result) => done({ ok: true, result }),
         (error) => done({ ok: false, message: error.message, isError: error instanceof Error }));`,
      op,
      args,
    );
  }

  /** Starts recording the named host events in the page. */
  recordEvents(names) {
    return this.driver.executeScript(
      `window.__hostEvents = window.__hostEvents || [];
       for (const name of arguments[0])
         window.corvellaHost.on(name, (payload) => window.__hostEvents.push([name, payload]));`,
      names,
    );
  }

  /** Host events recorded so far, as [name, payload] pairs. */
  recordedEvents() {
    return this.driver.executeScript("return window.__hostEvents || []");
  }

  async waitForEvent(name, timeout = 20000) {
    let found;
    await this.driver.wait(async () => {
      found = (await this.recordedEvents()).find(([n]) => n === name);
      return found !== undefined;
    }, timeout, `host event "${name}" never arrived`);
    return found[1];
  }
}
