// Prints the folders figures, measured in Chromium against the browser host:
//   reorder_10k_ms                 with 10,000 notes in "custom" order, a note dropped at the top
//                                  (the library's keyboard drop): from the key that drops it until
//                                  the list is drawn in the new order and both position writes are sent
//   reorder_frame_baseline_ms      the same run's floor: a key that changes nothing until the next
//                                  painted frame
//   reorder_10k_vs_frame_ratio     the first over the second
//
//   CORVELLA_SERVE=build/release/host/corvella-serve node e2e/bench/folders.mjs [drops]
import { median, openApp, runBench } from "./measure.mjs";
import { LOCAL_USER_ID } from "../support/rows.mjs";

const NOTES = 10_000;
const drops = Number(process.argv[2] ?? 7);

async function seed(page) {
  for (let start = 0; start < NOTES; start += 1000) {
    const rows = [];
    for (let i = start; i < Math.min(NOTES, start + 1000); i++) {
      const line = `Line ${i}: <b>bold</b> words about task ${i % 97} and topic ${i % 13}.\n`;
      rows.push({ title: `Note ${String(i).padStart(5, "0")}`, content: line.repeat(8), user_id: LOCAL_USER_ID, position: i });
    }
    await page.evaluate((json) => window.corvellaHost.call("DBInsert", "notes", json), JSON.stringify(rows));
  }
}

/**
 * Arms the page for one keyboard drag of the second row to the top and resolves that row's
 * title. window.benchDone resolves the milliseconds until the first row shows that
 * title after a painted frame and `writes` note updates have been sent, counted from the key
 * that drops it.
 */
function arm(page, writes) {
  return page.evaluate((writes) => {
    const host = (window.benchHost ??= window.corvellaHost);
    const titles = () => document.querySelectorAll('[data-testid="note-list-unpinned-notes"] [data-testid="note-title"]');
    const moved = titles()[1].textContent;
    let start = 0;
    let sent = 0;
    let sentAt = 0;
    let drawnAt = 0;
    window.benchDone = new Promise((resolve) => {
      const finish = () => drawnAt && sent >= writes && resolve(Math.max(drawnAt, sentAt) - start);
      window.corvellaHost = {
        on: host.on,
        call(op, ...args) {
          if (op === "DBUpdate" && args[0] === "notes" && start) {
            sent += 1;
            sentAt = performance.now();
            finish();
          }
          return host.call(op, ...args);
        },
      };
      // Keys: Space lifts, ArrowUp moves, Space drops; the clock starts at the third.
      let keys = 0;
      const onKey = () => {
        if (++keys < 3) return;
        start = performance.now();
        removeEventListener("keydown", onKey, true);
      };
      addEventListener("keydown", onKey, true);
      const observer = new MutationObserver(() => {
        if (!start || titles()[0]?.textContent !== moved) return;
        observer.disconnect();
        requestAnimationFrame(() =>
          setTimeout(() => {
            drawnAt = performance.now();
            finish();
          }),
        );
      });
      observer.observe(document.body, { childList: true, subtree: true, characterData: true });
    });
    return moved;
  }, writes);
}

/** A key that changes nothing, until the next painted frame: what any drop costs at least. */
async function baselineFrame(page) {
  await page.evaluate(() => {
    window.benchDone = new Promise((resolve) =>
      addEventListener("keydown", () => {
        const start = performance.now();
        requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start)));
      }, { capture: true, once: true }),
    );
  });
  await page.keyboard.press("Shift");
  return page.evaluate(() => window.benchDone);
}

await runBench(async ({ browser, serve }) => {
  const page = await openApp(browser, serve.address);
  await page.waitForSelector('[data-testid="app-ready"]');
  await seed(page);
  await page.reload();
  await page.waitForSelector('[data-testid="note-row"]', { timeout: 60_000 });
  await page.waitForSelector('[data-testid="sort-custom"][aria-pressed="true"]');

  const times = [];
  // The first drop is not counted: it warms the page's code paths.
  for (let i = 0; i <= drops; i++) {
    const moved = await arm(page, 2);
    const handle = page.locator('[data-testid="note-list-unpinned-notes"] [data-testid="note-row"]').nth(1).getByLabel("Drag to move note");
    await handle.focus();
    await page.keyboard.press("Space");
    await page.keyboard.press("ArrowUp");
    // Let the lift and the step settle; only the drop is timed.
    await page.waitForTimeout(400);
    await page.keyboard.press("Space");
    const ms = await page.evaluate(() => window.benchDone);
    const first = await page.locator('[data-testid="note-list-unpinned-notes"] [data-testid="note-title"]').first().innerText();
    if (first !== moved) throw new Error(`the drop left ${first} on top, not ${moved}`);
    if (i > 0) times.push(ms);
    await page.waitForTimeout(300);
  }
  const frames = [];
  for (let i = 0; i < drops; i++) frames.push(await baselineFrame(page));
  const reorder = median(times);
  const frame = median(frames);
  console.error(`drops in ${NOTES} notes, ms: ${times.map((t) => t.toFixed(1)).join(" ")}`);
  console.log(`reorder_10k_ms ${reorder.toFixed(1)} ms`);
  console.log(`reorder_frame_baseline_ms ${frame.toFixed(1)} ms`);
  console.log(`reorder_10k_vs_frame_ratio ${(reorder / frame).toFixed(2)} x`);
});
