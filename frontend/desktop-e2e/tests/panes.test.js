// Panes in the real window: "Link Note" from a note opened as a dialog turns
// split view on and back off; nothing typed before, during or after is lost.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { By, Key, until } from "selenium-webdriver";
import { openReadyApp } from "../lib/corvella_page.js";
import { hookLimit } from "../lib/session.js";

const binary = process.env.CORVELLA_BINARY;
const patience = 30000;
const byTestId = (id) => By.css(`[data-testid="${id}"]`);

describe("panes in the real window", () => {
  let session;
  let page;

  const driver = () => session.driver;
  const find = (id) => driver().wait(until.elementLocated(byTestId(id)), patience);
  const gone = (id) => driver().wait(async () => (await driver().findElements(byTestId(id))).length === 0, patience, `${id} is still shown`);
  const editorText = () => driver().executeScript('return document.querySelector(\'[data-testid="rich-editor"]\')?.innerText ?? ""');
  const storedNotes = async () => JSON.parse((await page.call("DBSelect", "notes", "")).result);
  const rowTitled = (title) =>
    driver().wait(until.elementLocated(By.xpath(`//*[@data-testid="note-row"][.//*[@data-testid="note-title" and normalize-space()="${title}"]]`)), patience);

  const newNote = async (title) => {
    await (await find("new-note")).click();
    const field = await find("note-title-input");
    await field.click();
    await field.sendKeys(title);
  };

  before(async () => {
    ({ session, page } = await openReadyApp(binary));
  }, hookLimit);

  after(async () => {
    await session?.stop();
  }, hookLimit);

  it("keeps the text typed before Link Note, while picking, and the link itself", async () => {
    await newNote("Standup");
    await (await find("note-close")).click();
    await rowTitled("Standup");

    await newNote("Plans");
    const editor = await find("rich-editor");
    await editor.click();
    await editor.sendKeys("see also the standup");
    // Select "standup" the way a double click would, then ask for a link.
    await driver().executeScript(`
      const editor = document.querySelector('[data-testid="rich-editor"]');
      const walker = document.createTreeWalker(editor, NodeFilter.SHOW_TEXT);
      let node;
      while ((node = walker.nextNode())) if (node.data.includes("standup")) break;
      const range = document.createRange();
      range.setStart(node, node.data.indexOf("standup"));
      range.setEnd(node, node.data.indexOf("standup") + 7);
      getSelection().removeAllRanges();
      getSelection().addRange(range);`);
    await (await find("toolbar-noteLink")).click();
    await find("pane-main");

    // Typing goes on in the same editor while the target is picked.
    const editing = await find("rich-editor");
    await editing.click();
    await editing.sendKeys(Key.END, " today");
    await (await rowTitled("Standup")).click();
    await gone("pane-main");

    await driver().wait(async () => (await editorText()).includes("today"), patience, "the text typed while picking was lost");
    assert.match((await editorText()).replace(/\s+/g, " ").trim(), /^see also the standup today/);
    assert.equal((await driver().findElements(By.css('[data-testid="rich-editor"] a'))).length, 1);

    await (await find("note-close")).click();
    await driver().wait(async () => (await storedNotes()).some((n) => n.title === "Plans" && n.content.includes("today")), patience, "the note was not stored with all its text");
    const plans = (await storedNotes()).find((n) => n.title === "Plans");
    const standup = (await storedNotes()).find((n) => n.title === "Standup");
    assert.match(plans.content, new RegExp(`href="/dashboard\\?note=${standup.id}"`));
  });
});
