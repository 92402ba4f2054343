// Prints "first_paint_ms <median> ms": how long a fresh page load of the browser
// host takes from navigation start until the unlocked app is on screen.
//
// First contentful paint would time the loading screen, which paints before the
// app, so the page marks the moment itself: as soon as [data-testid=app-ready]
// enters the document it waits for the next animation frame (the frame that
// draws it) and then one task more, which runs after that frame was painted,
// and reads performance.now(), which counts from navigation start.
//
//   CORVELLA_SERVE=build/release/host/corvella-serve node e2e/bench/first-paint.mjs [loads]
import { launchChromium } from "../support/chromium.mjs";
import { startServe } from "../support/serve.mjs";

const loads = Number(process.argv[2] ?? 5);

function markAppPainted() {
  const observer = new MutationObserver(() => {
    if (!document.querySelector('[data-testid="app-ready"]')) return;
    observer.disconnect();
    requestAnimationFrame(() => setTimeout(() => (window.e2eAppPaintedMs = performance.now())));
  });
  observer.observe(document, { childList: true, subtree: true });
}

/** One load in a new browser context: no cache, no session cookie. */
async function timeOneLoad(browser, address) {
  const context = await browser.newContext();
  try {
    await context.addInitScript(markAppPainted);
    const page = await context.newPage();
    await page.goto(address);
    const painted = await page.waitForFunction(() => window.e2eAppPaintedMs, null, { timeout: 30_000 });
    return await painted.jsonValue();
  } finally {
    await context.close();
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const serve = await startServe();
const browser = await launchChromium();
try {
  // Not counted: the first load also meets a host that may still be opening its database.
  await timeOneLoad(browser, serve.address);
  const times = [];
  for (let i = 0; i < loads; i++) times.push(await timeOneLoad(browser, serve.address));
  console.error(`first paint of the app, ms: ${times.map((t) => t.toFixed(1)).join(" ")}`);
  console.log(`first_paint_ms ${median(times).toFixed(1)} ms`);
} catch (error) {
  console.error(serve.output());
  throw error;
} finally {
  await browser.close();
  await serve.stop();
}
