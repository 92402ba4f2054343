// A note that points at an image on another server loads nothing from it in
// the real window; the quiet bar offers to download it, and the stored copy
// then loads from the app's own page.
import assert from "node:assert/strict";
import { readdirSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { By, until } from "selenium-webdriver";
import { byTestId, openReadyApp } from "../lib/corvella_page.js";
import { freshEnvironment, hookLimit } from "../lib/session.js";
import { LOCAL_USER_ID } from "../../e2e/support/rows.mjs";

const binary = process.env.CORVELLA_BINARY;
const patience = 30000;
// A 1x1 PNG.
const PIXEL = Buffer.from("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==", "base64");

describe("remote images in the real window", () => {
  let session;
  let page;
  let server;
  let origin;
  let root;
  const hits = [];

  before(async () => {
    server = createServer((request, response) => {
      hits.push(request.url);
      response.writeHead(200, { "Content-Type": "image/png" }).end(PIXEL);
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    origin = `http://127.0.0.1:${server.address().port}`;
    const fresh = freshEnvironment();
    root = fresh.root;
    ({ session, page } = await openReadyApp(binary, fresh.env));
  }, hookLimit);

  after(async () => {
    await session?.stop();
    server?.close();
  }, hookLimit);

  it("blocks the image behind the bar and downloads it into the note on the click", async () => {
    const content = `<p>Clipped from the web</p><p><img src="${origin}/photo.png" alt="photo"></p>`;
    await page.rows.insert("notes", [{ title: "Clipped page", content, user_id: LOCAL_USER_ID }]);
    await session.driver.navigate().refresh();
    await page.waitForReady();
    await (await session.driver.wait(until.elementLocated(By.css('[data-testid="note-row"]')), patience)).click();

    const bar = await session.driver.wait(until.elementLocated(byTestId("remote-images-bar")), patience);
    assert.match(await bar.getText(), /Remote images are blocked to keep this note private/);
    assert.deepEqual(hits, [], "the note's image was fetched before the click");
    await page.shoot("window-remote-images");

    await (await session.driver.findElement(byTestId("remote-images-download"))).click();
    const loaded = () =>
      session.driver.executeScript(
        `const img = document.querySelector('[data-testid="rich-editor"] img');
         return img && img.complete ? [img.getAttribute("src"), img.naturalWidth] : null;`,
      );
    let stored;
    await session.driver.wait(async () => {
      stored = await loaded();
      return stored !== null && !stored[0].startsWith("http") && stored[1] === 1;
    }, patience, "the stored copy never loaded in the note");
    assert.match(stored[0], /attachments\//);
    assert.deepEqual(hits, ["/photo.png"]);
    await session.driver.wait(async () => (await session.driver.findElements(byTestId("remote-images-bar"))).length === 0, patience);
  });

  it("keeps the page's stored data in folders only its user may enter", async () => {
    await session.driver.executeScript(`localStorage.setItem("corvella-privacy-probe", "titles and previews")`);
    // The folder WebKit keeps local storage in is the one below the data home whose tree names it.
    const holding = (dir) => readdirSync(dir, { withFileTypes: true, recursive: true }).some((entry) => /localstorage/i.test(join(entry.parentPath ?? entry.path, entry.name)));
    const dataHome = join(root, "data");
    let webData;
    await session.driver.wait(async () => {
      webData = readdirSync(dataHome).map((name) => join(dataHome, name)).find((dir) => statSync(dir).isDirectory() && holding(dir));
      return webData !== undefined;
    }, patience, "the page's local storage never reached the disk");
    assert.equal((statSync(webData).mode & 0o777).toString(8), "700", webData);
    const cache = join(root, "cache", webData.slice(dataHome.length + 1));
    assert.equal((statSync(cache).mode & 0o777).toString(8), "700", cache);
  });
});
