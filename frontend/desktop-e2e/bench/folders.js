// The folders figures in the real window (WebKitGTK under Xvfb), one
// "name value unit" line each:
//   window_reorder_10k_ms              with 10,000 notes in "custom" order, a note dropped at the
//                                      top by the library's keyboard drop: from the dropping key
//                                      until the list is drawn anew (and both position writes are
//                                      sent, where the host object lets itself be watched)
//   window_reorder_frame_baseline_ms   the same run's floor: a key that changes nothing, until
//                                      the next painted frame
//   window_reorder_10k_vs_frame_ratio  the first over the second
//
//   CORVELLA_BINARY=build/release/host/corvella xvfb-run -a dbus-run-session -- node bench/folders.js
import { By, Key, until } from "selenium-webdriver";
import { CorvellaPage } from "../lib/corvella_page.js";
import { freshEnvironment, openSession } from "../lib/session.js";
import { LOCAL_USER_ID } from "../../e2e/support/rows.mjs";

const NOTES = 10_000;
const DROPS = 7;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function seed(page) {
  for (let start = 0; start < NOTES; start += 1000) {
    const rows = [];
    for (let i = start; i < Math.min(NOTES, start + 1000); i++) {
      const line = `Line ${i}: <b>bold</b> words about task ${i % 97} and topic ${i % 13}.\n`;
      rows.push({ title: `Note ${String(i).padStart(5, "0")}`, content: line.repeat(8), user_id: LOCAL_USER_ID, position: i });
    }
    const answer = await page.call("DBInsert", "notes", JSON.stringify(rows));
    if (!answer.ok) throw new Error(answer.message);
  }
}

// Counts from the third key (Space lifts, ArrowUp moves, Space drops) until the second row's
// title is first after a painted frame and two note updates have been sent. The window's host
// object cannot be replaced, so there the writes are not watched and the figure ends at the frame.
const ARM = `
  const host = (window.benchHost ??= window.corvellaHost);
  const titles = () => document.querySelectorAll('[data-testid="note-list-unpinned-notes"] [data-testid="note-title"]');
  const moved = titles()[1].textContent;
  let start = 0, keys = 0, sent = 0, sentAt = 0, drawnAt = 0;
  window.benchDone = new Promise((resolve) => {
    const finish = () => drawnAt && (sent >= 2 || !watched) && resolve(Math.max(drawnAt, sentAt) - start);
    const wrapper = {
      on: host.on,
      call(op, ...args) {
        if (op === "DBUpdate" && args[0] === "notes" && start) { sent += 1; sentAt = performance.now(); finish(); }
        return host.call(op, ...args);
      },
    };
    try { window.corvellaHost = wrapper; } catch {}
    const watched = window.corvellaHost === wrapper;
    window.benchWatched = watched;
    const onKey = () => { if (++keys < 3) return; start = performance.now(); removeEventListener("keydown", onKey, true); };
    addEventListener("keydown", onKey, true);
    const observer = new MutationObserver(() => {
      if (!start || titles()[0]?.textContent !== moved) return;
      observer.disconnect();
      requestAnimationFrame(() => setTimeout(() => { drawnAt = performance.now(); finish(); }));
    });
    observer.observe(document.body, { childList: true, subtree: true, characterData: true });
  });
  return moved;`;

const DONE = "const done = arguments[arguments.length - 1]; window.benchDone.then(done);";

const BASELINE = `
  window.benchDone = new Promise((resolve) => addEventListener("keydown", () => {
    const start = performance.now();
    requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start)));
  }, { capture: true, once: true }));`;

const { env } = freshEnvironment();
const session = await openSession(process.env.CORVELLA_BINARY, env);
try {
  const { driver } = session;
  const page = new CorvellaPage(driver);
  await page.waitForReady();
  await seed(page);
  await driver.navigate().refresh();
  await driver.wait(until.elementLocated(By.css('[data-testid="sort-custom"][aria-pressed="true"]')), 60000);
  await driver.wait(until.elementLocated(By.css('[data-testid="note-row"]')), 60000);

  const times = [];
  for (let i = 0; i <= DROPS; i++) {
    const moved = await driver.executeScript(ARM);
    const [, handle] = await driver.findElements(By.css('[data-testid="note-list-unpinned-notes"] [aria-label="Drag to move note"]'));
    await driver.executeScript("arguments[0].focus()", handle);
    await driver.actions().sendKeys(Key.SPACE).perform();
    await driver.actions().sendKeys(Key.ARROW_UP).perform();
    await driver.sleep(400);
    await driver.actions().sendKeys(Key.SPACE).perform();
    const ms = await driver.executeAsyncScript(DONE);
    const first = await driver.executeScript(`return document.querySelector('[data-testid="note-list-unpinned-notes"] [data-testid="note-title"]').textContent`);
    if (first !== moved) throw new Error(`the drop left ${first} on top, not ${moved}`);
    if (i > 0) times.push(ms); // the first drop warms the page's code paths
    await driver.sleep(300);
  }
  const frames = [];
  for (let i = 0; i < DROPS; i++) {
    await driver.executeScript(BASELINE);
    await driver.actions().sendKeys(Key.SHIFT).perform();
    frames.push(await driver.executeAsyncScript(DONE));
  }
  const reorder = median(times);
  const frame = median(frames);
  const watched = await driver.executeScript("return window.benchWatched");
  console.error(`window: writes ${watched ? "watched" : "not watchable, figure ends at the frame"}`);
  console.error(`window: drops in ${NOTES} notes, ms: ${times.map((t) => t.toFixed(1)).join(" ")}`);
  console.log(`window_reorder_10k_ms ${reorder.toFixed(1)} ms`);
  console.log(`window_reorder_frame_baseline_ms ${frame.toFixed(1)} ms`);
  console.log(`window_reorder_10k_vs_frame_ratio ${(reorder / frame).toFixed(2)} x`);
} finally {
  await session.stop();
}
