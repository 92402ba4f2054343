// A note open in the real window while the web clipper appends to it: what
// was typed and what was clipped both survive the save, and the user is told.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { By, Key, until } from "selenium-webdriver";
import { byTestId, openReadyApp } from "../lib/corvella_page.js";
import { freshEnvironment, hookLimit } from "../lib/session.js";

const binary = process.env.CORVELLA_BINARY;
const patience = 30000;
const changedElsewhere = "This note was changed elsewhere; the other text is in History";

describe("a note changed outside the open editor", () => {
  let session;
  let page;
  let clipper;

  before(async () => {
    // A free port of the program's choosing, read from what it prints.
    const { env } = freshEnvironment();
    ({ session, page } = await openReadyApp(binary, { ...env, CORVELLA_CLIPPER_PORT: "0" }));
    const port = await session.clipperPort();
    const { result: token } = await page.call("GetClipperToken");
    clipper = (method, path, body) =>
      fetch(`http://127.0.0.1:${port}${path}`, {
        method,
        headers: { "Content-Type": "application/json", "X-Corvella-Token": token },
        body: body && JSON.stringify(body),
      });
  }, hookLimit);

  after(async () => {
    await session?.stop();
  }, hookLimit);

  it("keeps the clipped text and the typed text when the open note is saved", async () => {
    const created = await clipper("POST", "/notes", { title: "Reading list", content: "<p>first book</p>" });
    assert.equal(created.status, 201);
    const [note] = await created.json();

    await (await session.driver.wait(until.elementLocated(By.css(`[data-note-id="${note.id}"]`)), patience)).click();
    const editor = await page.find(byTestId("rich-editor"));
    await editor.click();
    await session.driver.executeScript("const area = arguments[0]; const range = document.createRange(); range.selectNodeContents(area); range.collapse(false); getSelection().removeAllRanges(); getSelection().addRange(range);", editor);
    await editor.sendKeys(" typed here");

    const appended = await clipper("PATCH", `/notes/${note.id}`, { append: "<p>clipped article</p>" });
    assert.equal(appended.status, 200);
    await session.driver.wait(
      async () => (await session.driver.findElements(By.xpath(`//*[text()="${changedElsewhere}"]`))).length > 0,
      patience,
      "the user was not told of the change",
    );

    // The user saves as usual.
    await editor.sendKeys(Key.chord(Key.CONTROL, "s"));
    await session.driver.wait(async () => (await page.rows.select("notes", { id: note.id }))[0]?.content.includes("typed here"), patience, "the typed text was not stored");

    const [stored] = await page.rows.select("notes", { id: note.id });
    const versions = await page.rows.select("note_versions", { note_id: note.id });
    const everywhere = [stored.content, ...versions.map((v) => v.content)];
    assert.ok(everywhere.some((text) => text.includes("clipped article")), `the clipped text is lost: ${JSON.stringify(everywhere)}`);
    assert.ok(stored.content.includes("typed here"));
  });
});
