// Prints the notes figures, measured in Chromium against the browser host:
//   dashboard_10k_ready_ms       a fresh load with 10,000 notes of ~2 KB, from navigation
//                                start until the list is drawn and the page answers input
//   baseline_dashboard_empty_ready_ms  the same with no notes, the same run's baseline
//   notes_scroll_frame_p95_ms    frame times while scrolling that list
//   editor_keystroke_200kb_p95_ms  a keystroke in a 200 KB note until its input handling
//                                (store transform and change callback included) is done
//
//   CORVELLA_SERVE=build/release/host/corvella-serve node e2e/bench/notes.mjs
//
// CORVELLA_BENCH_NOTES=editor (or dashboard, scroll; comma-separated) measures only those.
import { median, openApp, percentile, runBench, timeLoad, wanted } from "./measure.mjs";
import { LOCAL_USER_ID } from "../support/rows.mjs";
import { seedBenchNotes } from "../support/benchNotes.mjs";

const NOTES = 10_000;
const LIST_ROW = '[data-testid="note-row"]';
const EMPTY_LIST = '[data-testid="note-list-unpinned-notes"]';

async function seed(page) {
  await seedBenchNotes(NOTES, (json) => page.evaluate((rows) => window.corvellaHost.call("DBInsert", "notes", rows), json), {
    digits: 5,
    stamped: true,
  });
}

async function scrollFrames(page) {
  return page.evaluate(
    () =>
      new Promise((resolve) => {
        const list = document.querySelector('[data-testid="note-list-unpinned-notes"] [data-testid="note-list-scroll"]');
        const frames = [];
        let last = performance.now();
        let step = 0;
        const tick = (now) => {
          frames.push(now - last);
          last = now;
          list.scrollTop += 240;
          if (++step < 180) requestAnimationFrame(tick);
          else resolve(frames.slice(2));
        };
        requestAnimationFrame(tick);
      }),
  );
}

async function keystrokes(page) {
  const big = `<b>Long note</b>\n${"A line of a long note, with some <i>styled</i> words in it.\n".repeat(3400)}`;
  await page.evaluate(
    (json) => window.corvellaHost.call("DBInsert", "notes", json),
    JSON.stringify([{ id: "00000000-0000-4000-8000-00000000beef", title: "Big", content: big, user_id: LOCAL_USER_ID, position: -1 }]),
  );
  await page.evaluate((spell) => {
    localStorage.setItem("spellcheck-enabled", spell);
    window.history.pushState({}, "", "/dashboard?note=00000000-0000-4000-8000-00000000beef");
    window.dispatchEvent(new CustomEvent("corvella:notes-refresh"));
  }, process.env.CORVELLA_BENCH_SPELLCHECK ?? "true");
  await page.waitForTimeout(1500);
  await page.evaluate(() => window.dispatchEvent(new PopStateEvent("popstate")));
  const editor = page.locator('[data-testid="rich-editor"]');
  await editor.waitFor({ timeout: 30_000 });
  await editor.click();
  await page.keyboard.press("Control+End");
  await page.evaluate(() => {
    window.e2eKeys = [];
    let down = 0;
    window.addEventListener("keydown", () => (down = performance.now()), { capture: true });
    // Bubbling on the window: after the editor's own input handling has run.
    window.addEventListener("input", () => window.e2eKeys.push(performance.now() - down));
  });
  for (const ch of "the quick brown fox jumps over the lazy dog") {
    await page.keyboard.type(ch);
    await page.waitForTimeout(30);
  }
  return page.evaluate(() => window.e2eKeys);
}

await runBench(async ({ browser, serve }) => {
  const setup = await openApp(browser, serve.address);
  await setup.waitForSelector('[data-testid="app-ready"]');
  const empty = [];
  if (wanted("NOTES", "dashboard")) {
    await timeLoad(browser, serve.address, EMPTY_LIST); // not counted
    for (let i = 0; i < 3; i++) empty.push(await timeLoad(browser, serve.address, EMPTY_LIST));
  }
  await seed(setup);
  await setup.close();

  if (wanted("NOTES", "dashboard")) {
    await timeLoad(browser, serve.address, LIST_ROW); // not counted: warms the host's caches
    const loads = [];
    for (let i = 0; i < 3; i++) loads.push(await timeLoad(browser, serve.address, LIST_ROW));
    console.error(`dashboard ready with ${NOTES} notes, ms: ${loads.map((t) => t.toFixed(1)).join(" ")}`);
    console.log(`dashboard_10k_ready_ms ${median(loads).toFixed(1)} ms`);
    console.log(`baseline_dashboard_empty_ready_ms ${median(empty).toFixed(1)} ms`);
  }

  const context = await browser.newContext();
  const page = await openApp(context, serve.address);
  await page.waitForSelector('[data-testid="note-row"]');
  if (wanted("NOTES", "scroll")) {
    const frames = await scrollFrames(page);
    console.error(`scroll frames: ${frames.length}, max ${Math.max(...frames).toFixed(1)} ms`);
    console.log(`notes_scroll_frame_p95_ms ${percentile(frames, 95).toFixed(1)} ms`);
  }

  if (wanted("NOTES", "editor")) {
    const keys = await keystrokes(page);
    console.error(`keystrokes: ${keys.length}, median ${median(keys).toFixed(2)} ms`);
    console.log(`editor_keystroke_200kb_p95_ms ${percentile(keys, 95).toFixed(2)} ms`);
  }
  await context.close();
});
