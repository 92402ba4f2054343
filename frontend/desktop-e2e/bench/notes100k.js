// The figures of a dashboard with 100,000 notes of ~2 KB in the real window
// (WebKitGTK under Xvfb), one "name value unit" line each:
//   window_dashboard_100k_ready_ms         reload until the list is drawn and the page
//                                          answers input (from navigation start), median of 3
//   window_notes_100k_scroll_frame_p95_ms  frame times while scrolling that list
//   window_notes_100k_search_ms            a word only one note's content holds, committed,
//                                          until that note is the one row shown
//   window_notes_100k_search_decided_ms    a word no note holds, until the list says nothing
//                                          matches, median of 3
//   window_notes_100k_web_private_mb       the web process's private memory after those
//                                          searches (WebKit has no heap figure for pages)
//   window_notes_100k_web_private_ready_mb the same right after the loads, before any search
//
//   CORVELLA_BINARY=build/release/host/corvella xvfb-run -a dbus-run-session -- node bench/notes100k.js
import { readdirSync, readFileSync } from "node:fs";
import { CorvellaPage } from "../lib/corvella_page.js";
import { freshEnvironment, openSession } from "../lib/session.js";
import { seedBenchNotes } from "../../e2e/support/benchNotes.mjs";

const NOTES = Number(process.env.CORVELLA_BENCH_NOTE_COUNT ?? 100_000);
const LIST_ROW = '[data-testid="note-row"]';
const GIVE_UP_MS = 120_000;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const figure = (ms) => (Number.isFinite(ms) ? ms.toFixed(1) : "inf");
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor((p / 100) * values.length))];

async function seed(page) {
  await seedBenchNotes(
    NOTES,
    async (json) => {
      const answer = await page.call("DBInsert", "notes", json);
      if (!answer.ok) throw new Error(answer.message);
    },
    { digits: 6, marked: true, stamped: true },
  );
}

/** Reloads and resolves performance.now() once a row is drawn and a task after that frame ran. */
async function timeReload(driver) {
  await driver.navigate().refresh();
  return driver.executeAsyncScript(`
    const done = arguments[arguments.length - 1];
    const settle = () => requestAnimationFrame(() => setTimeout(() => done(performance.now())));
    if (document.querySelector('${LIST_ROW}')) return settle();
    const observer = new MutationObserver(() => {
      if (!document.querySelector('${LIST_ROW}')) return;
      observer.disconnect();
      settle();
    });
    observer.observe(document, { childList: true, subtree: true });`);
}

const scrollFrames = (driver) =>
  driver.executeAsyncScript(`
    const done = arguments[arguments.length - 1];
    const list = document.querySelector('[data-testid="note-list-unpinned-notes"] [data-testid="note-list-scroll"]');
    const frames = [];
    let last = performance.now(), step = 0;
    const tick = (now) => {
      frames.push(now - last);
      last = now;
      list.scrollTop += 240;
      if (++step < 180) requestAnimationFrame(tick); else done(frames.slice(2));
    };
    requestAnimationFrame(tick);`);

// Types the query through the field's own setter (so React sees it), commits
// it with Enter and resolves the milliseconds until the list shows the one row
// titled `title`, or with no title until it says no note matches; checked every
// frame. Infinity (printed "inf") when that takes over GIVE_UP_MS.
const timeSearch = (driver, query, title) =>
  driver.executeAsyncScript(
    `
    const [query, title, done] = arguments;
    const shown = () => {
      const rows = document.querySelectorAll('${LIST_ROW}');
      if (title) return rows.length === 1 && rows[0].textContent.includes(title);
      return [...document.querySelectorAll('[data-testid="note-list-unpinned-notes"]')].some((l) => l.textContent.includes("No notes match your search"));
    };
    const field = document.querySelector('[data-testid="search-input"]');
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(field, query);
    field.dispatchEvent(new Event("input", { bubbles: true }));
    requestAnimationFrame(() => {
      const start = performance.now();
      // A search still undecided after two minutes is written down as such.
      const check = () =>
        shown() ? setTimeout(() => done(performance.now() - start)) : performance.now() - start > ${GIVE_UP_MS} ? done(-1) : requestAnimationFrame(check);
      field.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true }));
      requestAnimationFrame(check);
    });`,
    query,
    title,
  ).then((ms) => (ms < 0 ? Infinity : ms));

/** Private memory of the web processes started for this run's data folder, in MB. */
function webPrivateMb(configHome) {
  let kb = 0;
  for (const pid of readdirSync("/proc").filter((entry) => /^\d+$/.test(entry))) {
    try {
      if (!readFileSync(`/proc/${pid}/comm`, "utf8").startsWith("WebKitWebProces")) continue;
      if (!readFileSync(`/proc/${pid}/environ`, "utf8").split("\0").includes(`XDG_CONFIG_HOME=${configHome}`)) continue;
      for (const line of readFileSync(`/proc/${pid}/smaps_rollup`, "utf8").split("\n")) {
        const field = /^Private_(Clean|Dirty):\s+(\d+) kB/.exec(line);
        if (field) kb += Number(field[2]);
      }
    } catch {
      // gone while we looked, or not ours to read
    }
  }
  return kb / 1024;
}

const { env } = freshEnvironment();
const session = await openSession(process.env.CORVELLA_BINARY, env);
try {
  const page = new CorvellaPage(session.driver);
  await page.waitForReady();
  await seed(page);
  await session.driver.manage().setTimeouts({ script: 180_000 });
  await timeReload(session.driver); // not counted: the first load after seeding
  const loads = [];
  for (let i = 0; i < 3; i++) loads.push(await timeReload(session.driver));
  console.error(`window: dashboard ready with ${NOTES} notes, ms: ${loads.map((t) => t.toFixed(1)).join(" ")}`);
  console.log(`window_dashboard_100k_ready_ms ${median(loads).toFixed(1)} ms`);

  console.log(`window_notes_100k_web_private_ready_mb ${webPrivateMb(env.XDG_CONFIG_HOME).toFixed(1)} MB`);
  const frames = await scrollFrames(session.driver);
  console.log(`window_notes_100k_scroll_frame_p95_ms ${percentile(frames, 95).toFixed(1)} ms`);

  const target = Math.floor(NOTES * 0.37);
  const one = await timeSearch(session.driver, `ref${target}x`, `Note ${String(target).padStart(6, "0")}`);
  console.log(`window_notes_100k_search_ms ${figure(one)} ms`);
  const decided = [];
  for (const query of ["zqxj1", "zqxj2", "zqxj3"]) {
    decided.push(await timeSearch(session.driver, query, ""));
    if (!Number.isFinite(decided.at(-1))) break;
  }
  console.error(`window: no hit, until decided, ms: ${decided.map(figure).join(" ")}`);
  console.log(`window_notes_100k_search_decided_ms ${figure(median(decided))} ms`);
  console.log(`window_notes_100k_web_private_mb ${webPrivateMb(env.XDG_CONFIG_HOME).toFixed(1)} MB`);
} finally {
  await session.stop();
}
