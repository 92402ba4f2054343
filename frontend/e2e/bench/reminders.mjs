// Prints the reminder alert figures, measured in Chromium against the browser host:
//   alert_visible_ms           the host scheduler's "reminder-alert" reaching the page until
//                              the full-screen alert is drawn and the page answers input again
//   alert_baseline_ms          the same run's floor: a plain element put in by a listener of
//                              the same event, drawn the same way
//
// Each sample waits for a pass of the scheduler (the first 8 s after start, then every 30 s),
// so a run takes about a minute and a half.
//
//   CORVELLA_SERVE=build/release/host/corvella-serve node e2e/bench/reminders.mjs [samples]
import { median, openApp, runBench } from "./measure.mjs";
import { LOCAL_USER_ID } from "../support/rows.mjs";

const samples = Number(process.argv[2] ?? 3);
const two = (n) => String(n).padStart(2, "0");

/** Listens for the next alert: its arrival, the alert drawn, and a plain element drawn from the same event. */
function listen() {
  window.benchAlert = {};
  const mark = (key) => requestAnimationFrame(() => setTimeout(() => (window.benchAlert[key] = performance.now())));
  const off = window.corvellaHost.on("reminder-alert", () => {
    off();
    window.benchAlert.arrived = performance.now();
    const plain = document.createElement("div");
    plain.style.cssText = "position:fixed;left:0;top:0;width:1px;height:1px";
    document.body.append(plain);
    mark("plain");
    const shown = () => document.querySelector('[data-testid="reminder-alert"]');
    // The app listened first, so its alert may be in the page already.
    if (shown()) return mark("drawn");
    const observer = new MutationObserver(() => {
      if (!shown()) return;
      observer.disconnect();
      mark("drawn");
    });
    observer.observe(document.body, { childList: true, subtree: true });
  });
}

async function sample(page, n) {
  await page.evaluate(listen);
  const at = new Date();
  const due = { date: `${at.getFullYear()}-${two(at.getMonth() + 1)}-${two(at.getDate())}`, time: `${two(at.getHours())}:${two(at.getMinutes())}` };
  const row = { text: `Bench reminder ${n}`, ...due, user_id: LOCAL_USER_ID, repeat: "none" };
  await page.evaluate((json) => window.corvellaHost.call("DBInsert", "reminders", json), JSON.stringify([row]));
  const found = await page.waitForFunction(() => window.benchAlert.drawn && window.benchAlert.plain && window.benchAlert, null, {
    timeout: 45_000,
  });
  const { arrived, drawn, plain } = await found.jsonValue();
  await page.getByTestId("reminder-alert-dismiss").click();
  await page.getByTestId("reminder-alert").waitFor({ state: "detached" });
  return { alert: drawn - arrived, baseline: plain - arrived };
}

await runBench(async ({ browser, serve }) => {
  const page = await openApp(browser, serve.address);
  await page.waitForSelector('[data-testid="app-ready"]');
  const runs = [];
  for (let i = 0; i < samples; i++) runs.push(await sample(page, i));
  console.error(`alert drawn after arrival, ms: ${runs.map((r) => r.alert.toFixed(1)).join(" ")}`);
  console.log(`alert_visible_ms ${median(runs.map((r) => r.alert)).toFixed(1)} ms`);
  console.log(`alert_baseline_ms ${median(runs.map((r) => r.baseline)).toFixed(1)} ms`);
});
