// Prints the figures of protected notes and the share designer, measured in
// Chromium against the browser host:
//   protect_hash_ms   from Enter in the protection prompt until the panel shows
//                     the note as protected (the 100,000 rounds, in a worker)
//   share_png_ms      from a click on "Download PNG" for a 1:1 card until the
//                     browser has the PNG download
// The longest frame while hashing goes to standard error: the window must keep
// drawing while the worker computes.
//
//   CORVELLA_SERVE=build/release/host/corvella-serve node e2e/bench/share.mjs [runs]
import { median, openApp, runBench } from "./measure.mjs";
import { LOCAL_USER_ID } from "../support/rows.mjs";

const runs = Number(process.argv[2] ?? 5);
const content = `<b>A card</b>\n${"Some words on a shared card, long enough to wrap a few times.\n".repeat(6)}`;

async function openNote(page) {
  await page.evaluate(
    (json) => window.corvellaHost.call("DBInsert", "notes", json),
    JSON.stringify([{ title: "Bench", content, user_id: LOCAL_USER_ID }]),
  );
  await page.reload();
  await page.locator('[data-testid="note-row"]').first().click();
  await page.getByRole("button", { name: "More tools" }).click();
}

// Times one protection in the page: Enter, until the tool's label changes; frames meanwhile.
async function protectOnce(page, i) {
  await page.getByTestId("note-protect").click();
  await page.getByTestId("password-prompt-input").fill(`bench password ${i}`);
  const timing = page.evaluate(
    () =>
      new Promise((resolve) => {
        const tool = () => document.querySelector('[data-testid="note-protect"]');
        const start = performance.now();
        let last = start;
        let longest = 0;
        const frame = (now) => {
          longest = Math.max(longest, now - last);
          last = now;
          if (tool()?.getAttribute("aria-label") === "Protected (Click to unlock)") resolve({ ms: performance.now() - start, longest });
          else requestAnimationFrame(frame);
        };
        requestAnimationFrame(frame);
        document.querySelector('[data-testid="password-prompt-input"]').form.requestSubmit();
      }),
  );
  const result = await timing;
  // Back to unprotected for the next run.
  await page.getByTestId("note-protect").click();
  await page.getByTestId("confirm-ok").click();
  return result;
}

async function pngOnce(page) {
  const started = Date.now();
  const download = page.waitForEvent("download");
  await page.getByTestId("share-download").click();
  await download;
  return Date.now() - started;
}

await runBench(async ({ browser, serve }) => {
  const page = await openApp(browser, serve.address);
  await page.getByTestId("app-ready").waitFor();
  await openNote(page);

  await protectOnce(page, -1);
  const hashes = [];
  for (let i = 0; i < runs; i++) hashes.push(await protectOnce(page, i));
  console.error(`protect, ms: ${hashes.map((h) => h.ms.toFixed(1)).join(" ")}; longest frame meanwhile, ms: ${hashes.map((h) => h.longest.toFixed(1)).join(" ")}`);
  console.log(`protect_hash_ms ${median(hashes.map((h) => h.ms)).toFixed(1)} ms`);

  await page.getByTestId("note-share").click();
  await page.getByTestId("share-ratio-1:1").click();
  await pngOnce(page);
  const pngs = [];
  for (let i = 0; i < runs; i++) pngs.push(await pngOnce(page));
  console.error(`1:1 card to PNG, ms: ${pngs.join(" ")}`);
  console.log(`share_png_ms ${median(pngs).toFixed(1)} ms`);
});
