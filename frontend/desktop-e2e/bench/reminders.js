// The reminder alert figures in the real window (WebKitGTK under Xvfb, with
// openbox when it is installed so the window really goes full screen):
//   window_alert_visible_ms    the host scheduler's "reminder-alert" reaching the page until
//                              the full-screen alert is drawn and the page answers input again
//   window_alert_baseline_ms   the same run's floor: a plain element put in by a listener of
//                              the same event, drawn the same way
//
// Each sample waits for a pass of the scheduler (the first 8 s after start, then every 30 s).
//
//   CORVELLA_BINARY=build/release/host/corvella xvfb-run -a dbus-run-session -- node bench/reminders.js [samples]
import { By } from "selenium-webdriver";
import { CorvellaPage } from "../lib/corvella_page.js";
import { freshEnvironment, openSession } from "../lib/session.js";
import { startWindowManager } from "../lib/window_manager.js";
import { LOCAL_USER_ID } from "../../e2e/support/rows.mjs";

const samples = Number(process.argv[2] ?? 3);
const two = (n) => String(n).padStart(2, "0");
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// Listens for the next alert: its arrival, the alert drawn, and a plain element drawn from the same event.
const listen = `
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
  });`;

async function sample(driver, page, n) {
  await driver.executeScript(listen);
  const at = new Date();
  const due = { date: `${at.getFullYear()}-${two(at.getMonth() + 1)}-${two(at.getDate())}`, time: `${two(at.getHours())}:${two(at.getMinutes())}` };
  const answer = await page.call("DBInsert", "reminders", JSON.stringify([{ text: `Bench reminder ${n}`, ...due, user_id: LOCAL_USER_ID, repeat: "none" }]));
  if (!answer.ok) throw new Error(answer.message);
  let marks;
  await driver.wait(async () => {
    marks = await driver.executeScript("const m = window.benchAlert; return m.drawn && m.plain ? m : null");
    return marks !== null;
  }, 45000, "no alert within 45 s");
  await driver.findElement(By.css('[data-testid="reminder-alert-dismiss"]')).click();
  await driver.wait(async () => (await driver.findElements(By.css('[data-testid="reminder-alert"]'))).length === 0, 10000);
  return { alert: marks.drawn - marks.arrived, baseline: marks.plain - marks.arrived };
}

const { env } = freshEnvironment();
const manager = await startWindowManager(env);
if (!manager) console.error("window: no openbox, so the window does not really go full screen");
const session = await openSession(process.env.CORVELLA_BINARY, env);
try {
  const page = new CorvellaPage(session.driver);
  await page.waitForReady();
  const runs = [];
  for (let i = 0; i < samples; i++) runs.push(await sample(session.driver, page, i));
  console.error(`window: alert drawn after arrival, ms: ${runs.map((r) => r.alert.toFixed(1)).join(" ")}`);
  console.log(`window_alert_visible_ms ${median(runs.map((r) => r.alert)).toFixed(1)} ms`);
  console.log(`window_alert_baseline_ms ${median(runs.map((r) => r.baseline)).toFixed(1)} ms`);
} finally {
  await session.stop();
  manager?.stop();
}
