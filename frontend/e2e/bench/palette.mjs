// Prints the palette figure, measured in Chromium against the browser host:
//   palette_search_100k_ms   with 100,000 notes, a query typed into the command palette
//                            until its note hits are drawn, less the palette's 120 ms
//                            pause after the last change (median of several words)
//
//   CORVELLA_SERVE=build/release/host/corvella-serve node e2e/bench/palette.mjs
import { median, openApp, runBench } from "./measure.mjs";
import { LOCAL_USER_ID } from "../support/rows.mjs";

const NOTES = 100_000;
const SEARCH_DELAY_MS = 120;
// A vocabulary of 3,000 made-up words, used with a skew like real text: a few
// words are in most notes, most words in few. Fixed, so every run sees the same notes.
const SYLLABLES = ["ka", "lo", "mi", "ne", "ru", "sa", "ti", "vo", "ber", "dan", "fel", "gor", "hin", "jat", "mor", "pel"];
const VOCABULARY = Array.from({ length: 3000 }, (_, i) => {
  let word = "";
  for (let n = i + 16 * 16; n > 0; n = Math.floor(n / 16)) word += SYLLABLES[n % 16];
  return word;
});
const QUERIES = [VOCABULARY[3], VOCABULARY[40], VOCABULARY[150], VOCABULARY[700], VOCABULARY[2500], VOCABULARY[9].slice(0, 4), VOCABULARY[90].slice(0, 5), `${VOCABULARY[12]} ${VOCABULARY[300]}`, `${VOCABULARY[60]} ${VOCABULARY[1200]}`, VOCABULARY[5], VOCABULARY[1800]];

function random(seed) {
  let state = seed >>> 0;
  return () => ((state = (Math.imul(state, 1664525) + 1013904223) >>> 0) / 2 ** 32);
}

// Some 300 bytes of text per note.
function noteContent(i) {
  const next = random(i + 1);
  const words = [];
  for (let w = 0; w < 40; w++) words.push(VOCABULARY[Math.floor(VOCABULARY.length * next() ** 3)]);
  return `<p>Entry ${i}: ${words.join(" ")}</p>`;
}

async function seed(page) {
  for (let start = 0; start < NOTES; start += 1000) {
    const rows = [];
    for (let i = start; i < Math.min(NOTES, start + 1000); i++) {
      rows.push({ title: `Log ${i}`, content: noteContent(i), user_id: LOCAL_USER_ID, position: i });
    }
    await page.evaluate((json) => window.corvellaHost.call("DBInsert", "notes", json), JSON.stringify(rows));
  }
}

/** From the query's change to the frame that draws its first hit, as the page counts it. */
async function timeQuery(page, query) {
  await page.keyboard.press("Control+Shift+K");
  const input = page.locator('[data-testid="palette-input"]');
  await input.waitFor();
  await page.evaluate(() => {
    window.e2eHitMs = undefined;
    const observer = new MutationObserver(() => {
      if (!document.querySelector('[data-testid="palette-note-hit"]')) return;
      observer.disconnect();
      requestAnimationFrame(() => setTimeout(() => (window.e2eHitMs = performance.now())));
    });
    observer.observe(document.body, { childList: true, subtree: true });
    document.querySelector('[data-testid="palette-input"]').addEventListener("input", () => (window.e2eTypedMs = performance.now()));
  });
  await input.fill(query);
  const drawn = await page.waitForFunction(() => window.e2eHitMs && window.e2eHitMs - window.e2eTypedMs, null, { timeout: 30_000 });
  const elapsed = await drawn.jsonValue();
  await page.keyboard.press("Escape");
  await input.waitFor({ state: "detached" });
  return elapsed - SEARCH_DELAY_MS;
}

await runBench(async ({ browser, serve }) => {
  const page = await openApp(browser, serve.address);
  await page.waitForSelector('[data-testid="app-ready"]');
  const seeding = performance.now();
  await seed(page);
  console.error(`seeded ${NOTES} notes in ${((performance.now() - seeding) / 1000).toFixed(1)} s`);
  await page.reload();
  await page.waitForSelector('[data-testid="note-row"]', { timeout: 60_000 });

  await timeQuery(page, "entry"); // not counted: warms the index pages
  const times = [];
  for (const query of QUERIES) times.push(await timeQuery(page, query));
  console.error(`palette search with ${NOTES} notes, ms after the pause: ${times.map((t) => t.toFixed(1)).join(" ")}`);
  console.log(`palette_search_100k_ms ${median(times).toFixed(1)} ms`);
});
