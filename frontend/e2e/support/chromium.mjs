// Debian's Chromium, headless, through playwright-core.
import { chromium } from "playwright-core";

/**
 * Under libfaketime (the suite run with the clock moved to another day), the
 * browser process reads its clocks so often that it crawls with the library
 * loaded: it runs without it, and only the pages' processes, whose clock is
 * the one the app and the tests read, are started with it.
 * @returns {{ env?: Record<string, string>, args: string[] }}
 */
function movedClock() {
  const preload = process.env.LD_PRELOAD ?? "";
  if (!process.env.FAKETIME || !preload.includes("libfaketime")) return { args: [] };
  const { LD_PRELOAD: _, ...env } = process.env;
  return { env: /** @type {Record<string, string>} */ (env), args: [`--renderer-cmd-prefix=env LD_PRELOAD=${preload}`] };
}

/** @returns {Promise<import("playwright-core").Browser>} */
export function launchChromium() {
  const clock = movedClock();
  return chromium.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    env: clock.env,
    // Chromium's sandbox refuses to start as root.
    args: [...(process.getuid?.() === 0 ? ["--no-sandbox"] : []), ...clock.args],
  });
}
