// The notes figures in the real window (WebKitGTK under Xvfb), one
// "name value unit" line each:
//   window_dashboard_10k_ready_ms       reload with 10,000 notes of ~2 KB until the list is
//                                       drawn and the page answers input (from navigation start)
//   window_baseline_dashboard_empty_ready_ms  the same with no notes, the same run's baseline
//   window_notes_scroll_frame_p95_ms    frame times while scrolling that list
//   window_notes_tags_scroll_frame_p95_ms  the same list again once every note carries three
//                                       tags (chips in the rows); window_notes_tags_vs_plain_scroll_ratio
//                                       reads it beside the run without
//   window_editor_keystroke_200kb_p95_ms  a keystroke in a 200 KB note until its input
//                                       handling (store transform and change callback) is done
//
//   CORVELLA_BINARY=build/release/host/corvella xvfb-run -a dbus-run-session -- node bench/notes.js
//
// CORVELLA_BENCH_NOTES=editor (or dashboard, scroll; comma-separated) measures only those.
import { By, until } from "selenium-webdriver";
import { CorvellaPage } from "../lib/corvella_page.js";
import { freshEnvironment, openSession } from "../lib/session.js";
import { LOCAL_USER_ID, whereEqual } from "../../e2e/support/rows.mjs";
import { seedBenchNotes } from "../../e2e/support/benchNotes.mjs";

const NOTES = 10_000;
const BIG_ID = "00000000-0000-4000-8000-00000000beef";

const wanted = (group) => !process.env.CORVELLA_BENCH_NOTES || process.env.CORVELLA_BENCH_NOTES.split(",").includes(group);
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor((p / 100) * values.length))];

async function seed(page) {
  await seedBenchNotes(NOTES, async (json) => {
    const answer = await page.call("DBInsert", "notes", json);
    if (!answer.ok) throw new Error(answer.message);
  });
  const big = `<b>Long note</b>\n${"A line of a long note, with some <i>styled</i> words in it.\n".repeat(3400)}`;
  await page.call("DBInsert", "notes", JSON.stringify([{ id: BIG_ID, title: "Big", content: big, user_id: LOCAL_USER_ID, position: -1 }]));
}

const LIST_ROW = '[data-testid="note-row"]';
const ROW_CHIP = '[data-testid="note-row"] [data-testid="tag-chip"]';
const TAGS = JSON.stringify(["Work", "Reading list", "2027"]);
const EMPTY_LIST = '[data-testid="note-list-unpinned-notes"]';

/** Reloads and resolves performance.now() once `selector` is drawn and a task after that frame ran. */
async function timeReload(driver, selector = LIST_ROW) {
  await driver.navigate().refresh();
  return driver.executeAsyncScript(`
    const done = arguments[arguments.length - 1];
    const selector = arguments[0];
    const settle = () => requestAnimationFrame(() => setTimeout(() => done(performance.now())));
    if (document.querySelector(selector)) return settle();
    const observer = new MutationObserver(() => {
      if (!document.querySelector(selector)) return;
      observer.disconnect();
      settle();
    });
    observer.observe(document, { childList: true, subtree: true });`, selector);
}

// The same-run baseline: a page that only scrolls an empty box, so the window's
// own frame clock (slow under a virtual X server without a GPU) is on record.
const baselineFrames = (driver) =>
  driver.executeAsyncScript(`
    const done = arguments[arguments.length - 1];
    const list = document.createElement("div");
    list.style = "position:fixed;inset:0;overflow:auto;z-index:99999";
    list.innerHTML = "<div style='height:200000px'></div>";
    document.body.append(list);
    const frames = [];
    let last = performance.now(), step = 0;
    const tick = (now) => {
      frames.push(now - last);
      last = now;
      list.scrollTop += 240;
      if (++step < 180) requestAnimationFrame(tick); else { list.remove(); done(frames.slice(2)); }
    };
    requestAnimationFrame(tick);`);

const scrollFrames = (driver) =>
  driver.executeAsyncScript(`
    const done = arguments[arguments.length - 1];
    const list = document.querySelector('[data-testid="note-list-unpinned-notes"] [data-testid="note-list-scroll"]');
    const frames = [];
    let last = performance.now(), step = 0;
    const tick = (now) => {
      frames.push(now - last);
      last = now;
      list.scrollTop += 240;
      if (++step < 180) requestAnimationFrame(tick); else done(frames.slice(2));
    };
    requestAnimationFrame(tick);`);

async function keystrokes(driver) {
  await driver.executeScript(`history.pushState({}, "", "?note=${BIG_ID}"); dispatchEvent(new PopStateEvent("popstate"));`);
  const editor = await driver.wait(until.elementLocated(By.css('[data-testid="rich-editor"]')), 30000);
  await editor.click();
  await driver.executeScript(`
    const editor = document.querySelector('[data-testid="rich-editor"]');
    const range = document.createRange();
    range.selectNodeContents(editor);
    range.collapse(false);
    getSelection().removeAllRanges();
    getSelection().addRange(range);
    window.benchKeys = [];
    let down = 0;
    addEventListener("keydown", () => (down = performance.now()), true);
    addEventListener("input", () => window.benchKeys.push(performance.now() - down));`);
  for (const ch of "the quick brown fox jumps over the lazy dog") {
    await editor.sendKeys(ch);
    await new Promise((r) => setTimeout(r, 30));
  }
  return driver.executeScript("return window.benchKeys");
}

const { env } = freshEnvironment();
const session = await openSession(process.env.CORVELLA_BINARY, env);
try {
  const page = new CorvellaPage(session.driver);
  await page.waitForReady();
  const empty = [];
  if (wanted("dashboard")) {
    await timeReload(session.driver, EMPTY_LIST); // not counted
    for (let i = 0; i < 3; i++) empty.push(await timeReload(session.driver, EMPTY_LIST));
  }
  await seed(page);
  await timeReload(session.driver); // not counted: the first load after seeding
  if (wanted("dashboard")) {
    const loads = [];
    for (let i = 0; i < 3; i++) loads.push(await timeReload(session.driver));
    console.error(`window: dashboard ready with ${NOTES} notes, ms: ${loads.map((t) => t.toFixed(1)).join(" ")}`);
    console.log(`window_dashboard_10k_ready_ms ${percentile(loads, 50).toFixed(1)} ms`);
    console.log(`window_baseline_dashboard_empty_ready_ms ${percentile(empty, 50).toFixed(1)} ms`);
  }

  if (wanted("scroll")) {
    const frames = await scrollFrames(session.driver);
    const baseline = await baselineFrames(session.driver);
    const scrollP95 = percentile(frames, 95);
    const baselineP95 = percentile(baseline, 95);
    console.log(`window_notes_scroll_frame_p95_ms ${scrollP95.toFixed(1)} ms`);
    console.log(`window_empty_scroll_frame_p95_ms ${baselineP95.toFixed(1)} ms`);
    console.log(`window_notes_scroll_vs_empty_ratio ${(scrollP95 / baselineP95).toFixed(2)} x`);

    // The same scroll with chips in every row, read beside the run without.
    const tagged = await page.call("DBUpdate", "notes", JSON.stringify({ tags: TAGS }), whereEqual({ user_id: LOCAL_USER_ID }));
    if (!tagged.ok) throw new Error(tagged.message);
    await timeReload(session.driver, ROW_CHIP);
    const taggedP95 = percentile(await scrollFrames(session.driver), 95);
    console.log(`window_notes_tags_scroll_frame_p95_ms ${taggedP95.toFixed(1)} ms`);
    console.log(`window_notes_tags_vs_plain_scroll_ratio ${(taggedP95 / scrollP95).toFixed(2)} x`);
  }

  if (wanted("editor")) {
    const keys = await keystrokes(session.driver);
    console.error(`window: keystrokes ${keys.length}, median ${percentile(keys, 50).toFixed(2)} ms`);
    console.log(`window_editor_keystroke_200kb_p95_ms ${percentile(keys, 95).toFixed(2)} ms`);
  }
} finally {
  await session.stop();
}
