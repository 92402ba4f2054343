// Spell checking in the real window: a misspelled word in a note is underlined
// and its menu offers the dictionary's suggestion; with "Spellcheck Off"
// neither happens. The screenshots are kept beside the others.
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { after, before, describe, it } from "node:test";
import { PNG } from "pngjs";
import { By, until } from "selenium-webdriver";
import { openReadyApp } from "../lib/corvella_page.js";
import { freshEnvironment, hookLimit } from "../lib/session.js";

const binary = process.env.CORVELLA_BINARY;
const shots = dirname(process.env.CORVELLA_SCREENSHOT ?? resolve(dirname(fileURLToPath(import.meta.url)), "../../../build/desktop-e2e/window.png"));
const patience = 30000;

// Red pixels in the band under a word: WebKit's misspelling mark is a red dotted line.
function redUnder(png, box) {
  let red = 0;
  for (let y = Math.floor(box.bottom - 3); y < Math.ceil(box.bottom + 4); y++)
    for (let x = Math.floor(box.left); x < Math.ceil(box.right); x++) {
      const i = (png.width * y + x) * 4;
      const [r, g, b] = png.data.subarray(i, i + 3);
      if (r > 150 && r > 2 * g && r > 2 * b) red++;
    }
  return red;
}

describe("spell checking in the real window", () => {
  let session;
  let page;
  const find = (css) => session.driver.wait(until.elementLocated(By.css(css)), patience, `nothing matches ${css}`);

  const shoot = async (name) => {
    await page.afterPaint();
    const base64 = await session.driver.takeScreenshot();
    mkdirSync(shots, { recursive: true });
    writeFileSync(`${shots}/${name}`, base64, "base64");
    return PNG.sync.read(Buffer.from(base64, "base64"));
  };

  /** Right-clicks the middle of `word` and returns the edit menu's items once the dictionaries had time to answer. */
  const menuOn = async (word) => {
    const box = await page.editorTextBox(word);
    const editor = await find('[data-testid="rich-editor"]');
    const rect = await editor.getRect();
    await session.driver
      .actions()
      .move({ origin: editor, x: Math.round((box.left + box.right) / 2 - (rect.x + rect.width / 2)), y: Math.round((box.top + box.bottom) / 2 - (rect.y + rect.height / 2)) })
      .contextClick()
      .perform();
    await find('[data-testid="edit-menu"]');
    await session.driver.sleep(700);
    return session.driver.executeScript(`return [...document.querySelectorAll('[data-testid="edit-menu"] [role="menuitem"]')].map((b) => b.textContent)`);
  };

  const closeMenu = () => session.driver.executeScript('document.querySelector(\'[data-testid="edit-menu-backdrop"]\').dispatchEvent(new MouseEvent("mousedown", { bubbles: true }))');

  before(async () => {
    ({ session, page } = await openReadyApp(binary, freshEnvironment().env, patience));
    await (await find('[data-testid="new-note"]')).click();
    const editor = await find('[data-testid="rich-editor"]');
    await editor.click();
    await editor.sendKeys("We recieve letters");
  }, hookLimit);

  after(async () => {
    await session?.stop();
  }, hookLimit);

  it("underlines the misspelled word and offers its correction", async () => {
    const png = await shoot("window-spelling-on.png");
    assert.ok(redUnder(png, await page.editorTextBox("recieve")) > 5, "no red mark under the misspelled word");
    assert.equal(redUnder(png, await page.editorTextBox("letters")), 0, "a red mark under a word spelled right");

    const items = await menuOn("recieve");
    assert.ok(items.includes("receive"), `no suggestion in ${JSON.stringify(items)}`);
    await (await find('[data-testid="spelling-suggestions"] button')).click();
    await session.driver.wait(async () => (await (await find('[data-testid="rich-editor"]')).getText()).includes("We receive letters"), patience);
  });

  it("neither marks nor suggests with Spellcheck Off", async () => {
    await (await find('button[aria-label="More tools"]')).click();
    await (await find('button[aria-label="Spellcheck On"]')).click();
    await find('button[aria-label="Spellcheck Off"]');
    const editor = await find('[data-testid="rich-editor"]');
    await editor.click();
    await editor.sendKeys(" and wrte back");
    const png = await shoot("window-spelling-off.png");
    assert.equal(redUnder(png, await page.editorTextBox("wrte")), 0, "a red mark with spell checking off");

    const items = await menuOn("wrte");
    assert.deepEqual(items, ["Undo", "Cut", "Copy", "Paste", "Select All"]);
    await closeMenu();
  });
});
