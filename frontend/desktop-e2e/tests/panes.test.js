// Panes in the real window: "Link Note" from a note opened as a dialog turns
// split view on and back off; nothing typed before, during or after is lost.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { By, Key, until } from "selenium-webdriver";
import { byTestId, openReadyApp } from "../lib/corvella_page.js";
import { hookLimit } from "../lib/session.js";

const binary = process.env.CORVELLA_BINARY;
const patience = 30000;

describe("panes in the real window", () => {
  let session;
  let page;

  const driver = () => session.driver;
  const gone = (id) => driver().wait(async () => (await driver().findElements(byTestId(id))).length === 0, patience, `${id} is still shown`);
  const editorText = () => driver().executeScript('return document.querySelector(\'[data-testid="rich-editor"]\')?.innerText ?? ""');
  const rowTitled = (title) =>
    driver().wait(until.elementLocated(By.xpath(`//*[@data-testid="note-row"][.//*[@data-testid="note-title" and normalize-space()="${title}"]]`)), patience);

  const newNote = async (title) => {
    await (await page.find(byTestId("new-note"))).click();
    const field = await page.find(byTestId("note-title-input"));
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
    await (await page.find(byTestId("note-close"))).click();
    await rowTitled("Standup");

    await newNote("Plans");
    const editor = await page.find(byTestId("rich-editor"));
    await editor.click();
    await editor.sendKeys("see also the standup");
    await page.selectEditorText("standup");
    await (await page.find(byTestId("toolbar-noteLink"))).click();
    await page.find(byTestId("pane-main"));

    // Typing goes on in the same editor while the target is picked.
    const editing = await page.find(byTestId("rich-editor"));
    await editing.click();
    await editing.sendKeys(Key.END, " today");
    await (await rowTitled("Standup")).click();
    await gone("pane-main");

    // The editor puts the link in a moment after the dialog is back.
    const links = () => driver().findElements(By.css('[data-testid="rich-editor"] a'));
    await driver().wait(async () => (await links()).length > 0, patience, "no link in the editor after the pick");
    const [link, ...others] = await links();
    assert.equal(others.length, 0);
    assert.equal(await link.getText(), "standup");
    assert.match((await editorText()).replace(/\s+/g, " ").trim(), /^see also the standup today$/);

    await (await page.find(byTestId("note-close"))).click();
    await driver().wait(async () => (await page.rows.select("notes")).some((n) => n.title === "Plans" && n.content.includes("today")), patience, "the note was not stored with all its text");
    const plans = (await page.rows.select("notes")).find((n) => n.title === "Plans");
    const standup = (await page.rows.select("notes")).find((n) => n.title === "Standup");
    assert.match(plans.content, new RegExp(`<a href="/dashboard\\?note=${standup.id}"[^>]*>standup</a>`));
  });
});
