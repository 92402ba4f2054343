// Files the page offers for download are saved through the desktop's save
// dialog, and the page hears where they went; a cancel says nothing.
import assert from "node:assert/strict";
import { existsSync, mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { CorvellaPage } from "../lib/corvella_page.js";
import { freshEnvironment, hookLimit, openSession } from "../lib/session.js";
import { answerSaveDialog } from "../lib/x11.js";

const binary = process.env.CORVELLA_BINARY;

/**
 * Offers `text` as the file `name`, the way the UI's download buttons do, and
 * lets the address go at once: the save must not depend on it lasting.
 */
function offer(page, name, text) {
  return page.driver.executeScript(
    `const url = URL.createObjectURL(new Blob([arguments[1]], { type: "text/plain" }));
     const link = document.createElement("a");
     link.href = url;
     link.download = arguments[0];
     document.body.append(link);
     link.click();
     link.remove();
     URL.revokeObjectURL(url);`,
    name,
    text,
  );
}

async function nextEvent(page, seen) {
  await page.driver.wait(async () => (await page.recordedEvents()).length > seen, 20000, "no download event arrived");
  return (await page.recordedEvents())[seen];
}

describe("downloads in the real window", () => {
  let session;
  let page;
  let home;
  let root;

  before(async () => {
    assert.ok(binary && existsSync(binary), `CORVELLA_BINARY must name the built program (got ${binary})`);
    const fresh = freshEnvironment();
    root = fresh.root;
    home = join(root, "home");
    mkdirSync(home, { recursive: true });
    session = await openSession(binary, { ...fresh.env, HOME: home });
    page = new CorvellaPage(session.driver);
    await page.waitUntilLoaded();
    await page.recordEvents(["download-finished", "download-failed"]);
  }, hookLimit);

  after(async () => {
    await session?.stop();
  }, hookLimit);

  it("saves under the suggested name when the dialog is accepted as it opens", async () => {
    await offer(page, "all-notes.txt", "first");
    await answerSaveDialog();
    const [name, payload] = await nextEvent(page, 0);
    assert.equal(name, "download-finished");
    assert.ok(payload.path.startsWith(home + "/") && payload.path.endsWith("/all-notes.txt"), payload.path);
    assert.equal(readFileSync(payload.path, "utf8"), "first");
  });

  it("saves where a path typed into the dialog says", async () => {
    const target = join(root, "elsewhere.txt");
    await offer(page, "card.txt", "second");
    await answerSaveDialog({ path: target });
    assert.deepEqual(await nextEvent(page, 1), ["download-finished", { path: target }]);
    assert.equal(readFileSync(target, "utf8"), "second");
  });

  it("saves nothing and says nothing when the dialog is cancelled", async () => {
    await offer(page, "cancelled.txt", "never");
    await answerSaveDialog({ cancel: true });
    // The next download's event is the next one heard: the cancel sent none.
    const target = join(root, "after-cancel.txt");
    await offer(page, "after.txt", "third");
    await answerSaveDialog({ path: target });
    assert.deepEqual(await nextEvent(page, 2), ["download-finished", { path: target }]);
    assert.equal((await page.recordedEvents()).length, 3);
    assert.equal(existsSync(join(home, "cancelled.txt")), false);
  });

  it("stays on the UI: the offered file never replaces the page", async () => {
    assert.match(await page.location(), /^app:\/\/localhost\//);
  });
});
