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
import { median, timeLoad } from "./measure.mjs";

const loads = Number(process.argv[2] ?? 5);

const timeOneLoad = (browser, address) => timeLoad(browser, address, '[data-testid="app-ready"]', 30_000);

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
