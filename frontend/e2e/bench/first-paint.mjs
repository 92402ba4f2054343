// Prints "first_paint_ms <median> ms": how long a fresh page load of the browser
// host takes from navigation start until the unlocked app is on screen.
//
// First contentful paint would time the loading screen, which paints before the
// app, so the page marks the moment itself: as soon as [data-testid=app-ready]
// enters the document it waits for the next animation frame (the frame that
// draws it) and then one task more, which runs after that frame was painted,
// and reads performance.now(), which counts from navigation start.
//
// Where the time went goes to standard error, median per step: the first
// bundle's arrival, its run (DOMContentLoaded waits for module scripts), the
// first host call sent, and the last host call answered before the app showed.
//
//   CORVELLA_SERVE=build/release/host/corvella-serve node e2e/bench/first-paint.mjs [loads]
import { markGuidesSeen } from "../support/guides.mjs";
import { markShown, median, runBench } from "./measure.mjs";

const loads = Number(process.argv[2] ?? 5);

// Read in the page once the app showed; every time counts from navigation start.
function steps(shown) {
  const resources = performance.getEntriesByType("resource");
  const calls = resources.filter((r) => r.name.endsWith("/api/call"));
  const answered = calls.map((r) => r.responseEnd).filter((t) => t <= shown);
  const [navigation] = performance.getEntriesByType("navigation");
  return {
    bundle_loaded: Math.max(0, ...resources.filter((r) => /\/assets\/index-[^/]*\.js$/.test(r.name)).map((r) => r.responseEnd)),
    bundle_ran: navigation?.domContentLoadedEventEnd ?? 0,
    first_call_sent: Math.min(...calls.map((r) => r.startTime)),
    start_calls_answered: Math.max(0, ...answered),
    app_shown: shown,
  };
}

/** One load in a new browser context (no cache, no session cookie). */
async function timeOneLoad(browser, address) {
  const context = await browser.newContext();
  try {
    await context.addInitScript(markGuidesSeen);
    await context.addInitScript(markShown, '[data-testid="app-ready"]');
    const page = await context.newPage();
    await page.goto(address);
    const shown = await (await page.waitForFunction(() => window.e2eShownMs, null, { timeout: 30_000 })).jsonValue();
    return await page.evaluate(steps, shown);
  } finally {
    await context.close();
  }
}

await runBench(async ({ browser, serve }) => {
  // Not counted: the first load also meets a host that may still be opening its database.
  await timeOneLoad(browser, serve.address);
  const runs = [];
  for (let i = 0; i < loads; i++) runs.push(await timeOneLoad(browser, serve.address));
  console.error(`first paint of the app, ms: ${runs.map((r) => r.app_shown.toFixed(1)).join(" ")}`);
  for (const step of Object.keys(runs[0])) console.error(`  ${step}: median ${median(runs.map((r) => r[step])).toFixed(1)} ms`);
  console.log(`first_paint_ms ${median(runs.map((r) => r.app_shown)).toFixed(1)} ms`);
});
