// Prints the figures of a dashboard with 100,000 notes of ~2 KB, measured in
// Chromium against the browser host:
//   dashboard_100k_ready_ms          a fresh load, from navigation start until the list is
//                                    drawn and the page answers input, median of 3
//   notes_100k_scroll_frame_p95_ms   frame times while scrolling that list
//   notes_100k_search_ms             a word only one note's content holds, typed and
//                                    committed, until that note is the one row shown
//   notes_100k_search_decided_ms     a word no note holds, until the list says nothing
//                                    matches (the whole search decided), median of 3
//   notes_100k_js_heap_mb            the page's JavaScript heap after those searches,
//                                    collected first
//   notes_100k_js_heap_ready_mb      the same right after the load, before any search
//
//   CORVELLA_SERVE=build/release/host/corvella-serve node e2e/bench/notes100k.mjs
//
// CORVELLA_BENCH_NOTES100K=dashboard (or scroll, search; comma-separated) measures only those.
import { median, openApp, percentile, runBench, timeLoad, wanted } from "./measure.mjs";
import { seedBenchNotes } from "../support/benchNotes.mjs";

const NOTES = Number(process.env.CORVELLA_BENCH_NOTE_COUNT ?? 100_000);
const LIST_ROW = '[data-testid="note-row"]';
const SCROLLER = '[data-testid="note-list-unpinned-notes"] [data-testid="note-list-scroll"]';

async function seed(page) {
  await seedBenchNotes(NOTES, (json) => page.evaluate((rows) => window.corvellaHost.call("DBInsert", "notes", rows), json), {
    digits: 6, marked: true,
    stamped: true,
  });
}

async function scrollFrames(page) {
  return page.evaluate(
    (scroller) =>
      new Promise((resolve) => {
        const list = document.querySelector(scroller);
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
    SCROLLER,
  );
}

/**
 * Commits `query` in the search field; resolves the milliseconds until the list
 * shows the one row titled `title`, or with no title until it says no note
 * matches, checked every frame.
 */
async function timeSearch(page, query, title) {
  await page.getByTestId("search-input").fill(query);
  return page.evaluate(
    ({ title, row }) =>
      new Promise((resolve) => {
        const shown = () => {
          const rows = document.querySelectorAll(row);
          if (title) return rows.length === 1 && rows[0].textContent.includes(title);
          return [...document.querySelectorAll('[data-testid="note-list-unpinned-notes"]')].some((l) => l.textContent.includes("No notes match your search"));
        };
        const field = document.querySelector('[data-testid="search-input"]');
        const start = performance.now();
        const check = () => (shown() ? setTimeout(() => resolve(performance.now() - start)) : requestAnimationFrame(check));
        field.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true }));
        requestAnimationFrame(check);
      }),
    { title, row: LIST_ROW },
  );
}

async function heapMb(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("HeapProfiler.collectGarbage");
  const { usedSize } = await cdp.send("Runtime.getHeapUsage");
  await cdp.detach();
  return usedSize / 1024 / 1024;
}

await runBench(async ({ browser, serve }) => {
  const setup = await openApp(browser, serve.address);
  await setup.waitForSelector('[data-testid="app-ready"]');
  const seeding = performance.now();
  await seed(setup);
  console.error(`seeded ${NOTES} notes in ${((performance.now() - seeding) / 1000).toFixed(1)} s`);
  await setup.close();

  if (wanted("NOTES100K", "dashboard")) {
    await timeLoad(browser, serve.address, LIST_ROW, 180_000); // not counted: warms the host's caches
    const loads = [];
    for (let i = 0; i < 3; i++) loads.push(await timeLoad(browser, serve.address, LIST_ROW, 180_000));
    console.error(`dashboard ready with ${NOTES} notes, ms: ${loads.map((t) => t.toFixed(1)).join(" ")}`);
    console.log(`dashboard_100k_ready_ms ${median(loads).toFixed(1)} ms`);
  }

  const context = await browser.newContext();
  const page = await openApp(context, serve.address);
  await page.waitForSelector(LIST_ROW, { timeout: 180_000 });
  console.log(`notes_100k_js_heap_ready_mb ${(await heapMb(page)).toFixed(1)} MB`);
  if (wanted("NOTES100K", "scroll")) {
    const frames = await scrollFrames(page);
    console.error(`scroll frames: ${frames.length}, max ${Math.max(...frames).toFixed(1)} ms`);
    console.log(`notes_100k_scroll_frame_p95_ms ${percentile(frames, 95).toFixed(1)} ms`);
  }
  if (wanted("NOTES100K", "search")) {
    const target = Math.floor(NOTES * 0.37);
    const one = await timeSearch(page, `ref${target}x`, `Note ${String(target).padStart(6, "0")}`);
    console.error(`one hit: ${one.toFixed(1)} ms`);
    console.log(`notes_100k_search_ms ${one.toFixed(1)} ms`);
    const decided = [];
    for (const query of ["zqxj1", "zqxj2", "zqxj3"]) decided.push(await timeSearch(page, query, ""));
    console.error(`no hit, until decided, ms: ${decided.map((t) => t.toFixed(1)).join(" ")}`);
    console.log(`notes_100k_search_decided_ms ${median(decided).toFixed(1)} ms`);
    console.log(`notes_100k_js_heap_mb ${(await heapMb(page)).toFixed(1)} MB`);
  }
  await context.close();
});
