// Debian's Chromium, headless, through playwright-core.
import { chromium } from "playwright-core";

/**
 * Whether this run has its clock moved by libfaketime (the suite checked on
 * another day). Chromium crawls with that library loaded, as it reads its
 * clocks all the time, so it runs without it and its pages get the moved
 * clock from Playwright instead.
 */
const movedClock = Boolean(process.env.FAKETIME) && (process.env.LD_PRELOAD ?? "").includes("libfaketime");

/** @returns {Promise<import("playwright-core").Browser>} */
export function launchChromium() {
  const { LD_PRELOAD: _, ...withoutPreload } = process.env;
  return chromium.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    ...(movedClock ? { env: /** @type {Record<string, string>} */ (withoutPreload) } : {}),
    // Chromium's sandbox refuses to start as root.
    args: process.getuid?.() === 0 ? ["--no-sandbox"] : [],
  });
}

/**
 * A new context whose pages read the same clock as this process and the host:
 * the machine's, or under libfaketime the moved one, which then goes on from there.
 * @param {import("playwright-core").Browser} browser
 * @returns {Promise<import("playwright-core").BrowserContext>}
 */
export async function newContext(browser) {
  const context = await browser.newContext();
  if (movedClock) await context.clock.install({ time: Date.now() });
  return context;
}
