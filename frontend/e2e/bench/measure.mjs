// What the browser benchmarks share: running one against a fresh host,
// statistics, opening the app, and a mark
// the page sets itself when something first shows.
import { launchChromium } from "../support/chromium.mjs";
import { markGuidesSeen } from "../support/guides.mjs";
import { startServe } from "../support/serve.mjs";

export const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
};

/** Whether CORVELLA_BENCH_<SCREEN> (comma-separated figure groups; unset for all) asks for `group`. */
export const wanted = (screen, group) => {
  const asked = process.env[`CORVELLA_BENCH_${screen}`];
  return !asked || asked.split(",").includes(group);
};

export const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

/**
 * An init script: once an element matching `selector` enters the document,
 * waits for the frame that draws it and one task more (which runs after that
 * frame was painted, when the page answers input again) and stores
 * performance.now(), counted from navigation start, as window.e2eShownMs.
 */
export function markShown(selector) {
  const observer = new MutationObserver(() => {
    if (!document.querySelector(selector)) return;
    observer.disconnect();
    requestAnimationFrame(() => setTimeout(() => (window.e2eShownMs = performance.now())));
  });
  observer.observe(document, { childList: true, subtree: true });
}

/** A new page on the app with the first-run guides marked seen, so nothing covers the dashboard. */
export async function openApp(browserOrContext, address, options = {}) {
  const page = await browserOrContext.newPage(options);
  await page.addInitScript(markGuidesSeen);
  await page.goto(address);
  return page;
}

/** One load in a new browser context (no cache, no session cookie); resolves the mark. */
export async function timeLoad(browser, address, selector, timeout = 60_000) {
  const context = await browser.newContext();
  try {
    await context.addInitScript(markGuidesSeen);
    await context.addInitScript(markShown, selector);
    const page = await context.newPage();
    await page.goto(address);
    const shown = await page.waitForFunction(() => window.e2eShownMs, null, { timeout });
    return await shown.jsonValue();
  } finally {
    await context.close();
  }
}

/**
 * Runs `measure` against a fresh browser host and Chromium, ending both after;
 * a failure prints the host's output first, which usually says why.
 */
export async function runBench(measure) {
  const serve = await startServe();
  const browser = await launchChromium();
  try {
    await measure({ browser, serve });
  } catch (error) {
    console.error(serve.output());
    throw error;
  } finally {
    await browser.close();
    await serve.stop();
  }
}
