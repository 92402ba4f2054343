// Debian's Chromium, headless, through playwright-core.
import { execFileSync } from "node:child_process";
import { chromium } from "playwright-core";

const { LD_PRELOAD: preload, ...withoutPreload } = process.env;

/**
 * How far libfaketime moved this run's clock (the suite checked on another
 * day), in milliseconds; 0 without it. Chromium crawls with that library
 * loaded, as it reads its clocks all the time, so it runs on the machine's
 * clock and its pages' Date is moved by this much instead.
 */
const clockMoved = (() => {
  if (!process.env.FAKETIME || !preload?.includes("libfaketime")) return 0;
  const machine = Number(execFileSync("date", ["+%s%3N"], { env: withoutPreload, encoding: "utf8" }));
  return Date.now() - machine;
})();

/** @returns {Promise<import("playwright-core").Browser>} */
export function launchChromium() {
  return chromium.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    ...(clockMoved ? { env: /** @type {Record<string, string>} */ (withoutPreload) } : {}),
    // Chromium's sandbox refuses to start as root.
    args: process.getuid?.() === 0 ? ["--no-sandbox"] : [],
  });
}

/** In the page, before its scripts: "now" is the machine's time moved by `by` milliseconds. */
function moveDate(by) {
  const MachineDate = Date;
  globalThis.Date = class extends MachineDate {
    constructor(...args) {
      if (args.length === 0) super(MachineDate.now() + by);
      else super(...args);
    }
    static now() {
      return MachineDate.now() + by;
    }
  };
}

/**
 * A new context whose pages read the same clock as this process and the host:
 * the machine's, or the one libfaketime moved them to.
 * @param {import("playwright-core").Browser} browser
 * @returns {Promise<import("playwright-core").BrowserContext>}
 */
export async function newContext(browser) {
  const context = await browser.newContext();
  if (clockMoved) await context.addInitScript(moveDate, clockMoved);
  return context;
}
