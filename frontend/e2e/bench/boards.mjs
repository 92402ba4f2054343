// Prints the boards figures, measured in Chromium against the browser host:
//   board_500_cards_ready_ms  choosing a board of 5 columns × 100 cards in the switcher
//                             until its cards are drawn and the page answers input
//   card_move_ms              a keyboard drop one place down in a 100-card column until
//                             the new order is drawn
//   card_move_written_ms      the same drop until the batch that stores it was answered
//
//   CORVELLA_SERVE=build/release/host/corvella-serve node e2e/bench/boards.mjs
import { markGuidesSeen } from "../support/guides.mjs";
import { median, runBench } from "./measure.mjs";
import { LOCAL_USER_ID } from "../support/rows.mjs";

const BIG = "00000000-0000-4000-8000-00000000b001";
const SMALL = "00000000-0000-4000-8000-00000000b002";
const COLUMNS = 5;
const CARDS = 100;
const CARD = '[data-testid="task-card"]';

const call = (page, op, ...args) => page.evaluate(([op, args]) => window.corvellaHost.call(op, ...args), [op, args]);

async function seed(page) {
  await call(page, "DBInsert", "kanban_boards", JSON.stringify([
    { id: SMALL, name: "A small board", user_id: LOCAL_USER_ID, created_at: "2000-01-01T00:00:00Z" },
    { id: BIG, name: "Big board", user_id: LOCAL_USER_ID, created_at: "2000-01-02T00:00:00Z" },
  ]));
  const columns = Array.from({ length: COLUMNS }, (_, c) => ({ id: `00000000-0000-4000-8000-0000000c000${c}`, name: `Column ${c}`, emoji: "📝", position: c, board_id: BIG, user_id: LOCAL_USER_ID, is_default: false }));
  await call(page, "DBInsert", "kanban_columns", JSON.stringify(columns));
  const labels = JSON.stringify([{ name: "work", color: "#3b82f6" }]);
  const tasks = columns.flatMap((column, c) =>
    Array.from({ length: CARDS }, (_, i) => ({
      text: `Card ${c}-${String(i).padStart(3, "0")}`,
      column_id: column.id,
      position: i,
      user_id: LOCAL_USER_ID,
      completed: false,
      is_deleted: false,
      ...(i % 3 === 0 ? { labels, due_date: "2031-01-01" } : {}),
    })),
  );
  await call(page, "DBInsert", "tasks", JSON.stringify(tasks));
}

/** From choosing the big board until its 500 cards are drawn, then back to the small one. */
async function openBigBoard(page) {
  const switcher = page.getByTestId("board-switcher");
  await switcher.selectOption(SMALL);
  await page.waitForFunction((sel) => document.querySelectorAll(sel).length === 0, CARD);
  await page.evaluate((sel) => {
    window.e2eReady = undefined;
    let start = performance.now();
    document.addEventListener("change", () => (start = performance.now()), { capture: true, once: true });
    const observer = new MutationObserver(() => {
      if (document.querySelectorAll(sel).length < 500) return;
      observer.disconnect();
      requestAnimationFrame(() => setTimeout(() => (window.e2eReady = performance.now() - start)));
    });
    observer.observe(document.body, { childList: true, subtree: true });
  }, CARD);
  await switcher.selectOption(BIG);
  return (await page.waitForFunction(() => window.e2eReady, null, { timeout: 60_000 })).jsonValue();
}

/** A keyboard drop of a column's first card one place down: until drawn, and until written. */
async function moveCard(page) {
  const list = page.locator('[data-column-name="Column 1"] [data-testid="card-list"]');
  const handle = list.locator(":scope > div").first();
  const title = await handle.getByTestId("card-title").innerText();
  await handle.focus();
  await page.keyboard.press("Space");
  await page.keyboard.press("ArrowDown");
  await page.waitForTimeout(400);
  await page.evaluate((title) => {
    const list = document.querySelector('[data-column-name="Column 1"] [data-testid="card-list"]');
    window.e2eMove = {};
    let start = 0;
    window.addEventListener("keydown", () => (window.e2eMove.at = performance.timeOrigin + (start = performance.now())), { capture: true, once: true });
    const observer = new MutationObserver(() => {
      const second = list.children[1]?.querySelector('[data-testid="card-title"]')?.textContent;
      if (second !== title) return;
      observer.disconnect();
      requestAnimationFrame(() => setTimeout(() => (window.e2eMove.drawn = performance.now() - start)));
    });
    observer.observe(list, { childList: true, subtree: true, attributes: true });
  }, title);
  const batch = page.waitForResponse((r) => new URL(r.url()).pathname === "/api/call" && r.request().postDataJSON()?.op === "DBBatch");
  await page.keyboard.press("Space");
  const response = await batch;
  await response.finished();
  const timing = response.request().timing();
  const result = await (await page.waitForFunction(() => window.e2eMove.drawn !== undefined && window.e2eMove, null, { timeout: 30_000 })).jsonValue();
  result.written = timing.startTime + timing.responseEnd - result.at;
  return result;
}

await runBench(async ({ browser, serve }) => {
  const page = await browser.newPage({ viewport: { width: 1600, height: 1000 } });
  await page.addInitScript(markGuidesSeen);
  await page.goto(serve.address);
  await page.waitForSelector('[data-testid="app-ready"]');
  await seed(page);
  await page.reload();
  await page.waitForSelector('[data-testid="app-ready"]');
  await page.getByTestId("taskbar").getByRole("button", { name: "Tasks", exact: true }).click();
  await page.getByTestId("board-switcher").waitFor();

  await openBigBoard(page); // not counted: warms the host's caches
  const opens = [];
  for (let i = 0; i < 3; i++) opens.push(await openBigBoard(page));
  console.error(`board of ${COLUMNS * CARDS} cards drawn, ms: ${opens.map((t) => t.toFixed(1)).join(" ")}`);
  console.log(`board_500_cards_ready_ms ${median(opens).toFixed(1)} ms`);

  const moves = [];
  for (let i = 0; i < 5; i++) moves.push(await moveCard(page));
  console.error(`card moves, drawn ms: ${moves.map((m) => m.drawn.toFixed(1)).join(" ")}; written ms: ${moves.map((m) => m.written.toFixed(1)).join(" ")}`);
  console.log(`card_move_ms ${median(moves.map((m) => m.drawn)).toFixed(1)} ms`);
  console.log(`card_move_written_ms ${median(moves.map((m) => m.written)).toFixed(1)} ms`);
});
