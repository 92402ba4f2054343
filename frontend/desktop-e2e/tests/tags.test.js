// Tags in the real window: a tag typed into a note's field (keys from the
// WebDriver, completion included) is stored with the note, and a click on a
// row's chip filters the lists to it. Screenshots of the editor, the lists
// and the sidebar with tags are kept beside the others.
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { after, before, describe, it } from "node:test";
import { By, Key, until } from "selenium-webdriver";
import { openReadyApp } from "../lib/corvella_page.js";
import { eventually } from "../lib/eventually.js";
import { freshEnvironment, hookLimit } from "../lib/session.js";

const binary = process.env.CORVELLA_BINARY;
const shots = process.env.CORVELLA_SCREENSHOT ? dirname(process.env.CORVELLA_SCREENSHOT) : join(import.meta.dirname, "../../../build/desktop-e2e");
const USER = "00000000-0000-4000-8000-000000000001";
const patience = 30000;

describe("tags in the real window", () => {
  let session;
  let page;

  const css = (selector) => session.driver.wait(until.elementLocated(By.css(selector)), patience);
  const storedTags = async (title) => {
    const rows = JSON.parse((await page.call("DBSelect", "notes", "")).result);
    return JSON.parse(rows.find((n) => n.title === title)?.tags ?? "null");
  };
  const shownTitles = () =>
    session.driver.executeScript(`return [...document.querySelectorAll('[data-testid="note-title"]')].map((t) => t.textContent);`);
  async function shoot(name) {
    await page.afterPaint();
    mkdirSync(shots, { recursive: true });
    writeFileSync(join(shots, `${name}.png`), await page.screenshot(), "base64");
  }

  before(async () => {
    ({ session, page } = await openReadyApp(binary, freshEnvironment().env, patience));
    const notes = [
      { title: "Quarterly taxes", content: "<p>Forms due in April</p>", tags: '["Money","Work","Deadlines","Paperwork","2027"]' },
      { title: "Rent", content: "<p>Pay by the first</p>", tags: '["Money","Home"]' },
      { title: "Garden", content: "<p>Water the roses and trim the hedge</p>", tags: "[]" },
      { title: "Reading list", content: "<p>Three novels for the summer</p>", tags: '["Books"]' },
    ].map((note, position) => ({ ...note, user_id: USER, position }));
    const stored = await page.call("DBInsert", "notes", JSON.stringify(notes));
    assert.ok(stored.ok, stored.message);
    await session.driver.executeScript(`localStorage.setItem("notes-view-mode", "sidebar");`);
    await session.driver.navigate().refresh();
    await page.waitForReady(patience);
    await css('[data-testid="sidebar-tag"][data-tag="Money"]');
  }, hookLimit);

  after(async () => {
    await session?.stop();
  }, hookLimit);

  it("adds a tag typed into a note, one completed from the tags in use, and filters the lists by a chip", async () => {
    await session.driver.wait(async () => (await shownTitles()).includes("Garden"), patience, "no Garden row");
    const garden = await session.driver.findElement(By.xpath('//*[@data-testid="note-open"][.//*[@data-testid="note-title" and normalize-space()="Garden"]]'));
    await garden.click();
    const field = await css('input[aria-label="Add tag"]');
    await field.click();
    await field.sendKeys("outdoors", Key.ENTER);
    // "ho" offers "Home"; Down and Enter take it as stored.
    await field.sendKeys("ho");
    await css('[data-testid="tag-suggestions"] [role="option"]');
    await field.sendKeys(Key.ARROW_DOWN, Key.ENTER);
    await eventually(
      async () => JSON.stringify(await session.driver.executeScript(`return [...document.querySelectorAll('[data-testid="note-tags"] [data-testid="tag-chip"]')].map((c) => c.dataset.tag);`)) === '["outdoors","Home"]',
      "the note does not show its two new tags",
    );
    await shoot("window-tags-editor");
    // Split view: the editor beside the list and the sidebar, all with tags.
    await (await css('button[aria-label="More tools"]')).click();
    await (await css('[data-testid="note-split-view"]')).click();
    await css('[data-testid="pane-main"]');
    await shoot("window-tags");
    await (await css('[data-testid="note-close"]')).click();
    await eventually(async () => JSON.stringify(await storedTags("Garden")) === '["outdoors","Home"]', "the tags were not stored");

    await css('[data-testid="sidebar-tag"][data-tag="outdoors"]');
    await shoot("window-tags-lists");
    // The chip on Garden's row filters the lists to "Home".
    const chip = await css('[data-testid="note-row"] button[aria-label="Filter by tag Home"]');
    await chip.click();
    await eventually(async () => JSON.stringify((await shownTitles()).sort()) === '["Garden","Rent"]', "the lists are not filtered to Home");
    const filter = await css('[data-testid="tag-filter"]');
    await shoot("window-tags-filtered");
    assert.equal(await session.driver.executeScript("return arguments[0].textContent", filter), "Home");

    await (await filter.findElement(By.css('button[aria-label="Stop filtering by tag Home"]'))).click();
    await eventually(async () => (await shownTitles()).length === 4, "the filter did not go");
  });

  it("renames a tag on every note from the palette's command with the keyboard", async () => {
    // WebKitWebDriver keeps modifiers held across a plain sendKeys.
    await session.driver.actions().keyDown(Key.CONTROL).keyDown(Key.SHIFT).sendKeys("K").keyUp(Key.SHIFT).keyUp(Key.CONTROL).perform();
    const palette = await css('[data-testid="palette-input"]');
    await palette.sendKeys("Rename tag");
    await eventually(async () => (await session.driver.findElements(By.css('[data-testid="palette-command"]'))).length === 1, "no Rename tag command");
    await palette.sendKeys(Key.ENTER);
    const chooser = await css('[data-testid="tag-chooser-input"]');
    await chooser.sendKeys("mon");
    await shoot("window-tags-rename");
    await chooser.sendKeys(Key.ENTER);
    const name = await css('[data-testid="tag-new-name"]');
    // The field starts with the old name.
    await name.sendKeys(Key.END, ...Array(5).fill(Key.BACK_SPACE), "Finance", Key.ENTER);
    await eventually(async () => JSON.stringify(await storedTags("Rent")) === '["Finance","Home"]', "Rent keeps Money");
    assert.deepEqual(await storedTags("Quarterly taxes"), ["Finance", "Work", "Deadlines", "Paperwork", "2027"]);
    await css('[data-testid="sidebar-tag"][data-tag="Finance"]');
  });
});
