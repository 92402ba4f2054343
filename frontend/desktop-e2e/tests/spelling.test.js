// Spell checking in the real window: a misspelled word in a note is underlined
// and its menu offers the dictionary's suggestion; with "Spellcheck Off"
// neither happens. The screenshots are kept beside the others.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { PNG } from "pngjs";
import { openReadyApp } from "../lib/corvella_page.js";
import { freshEnvironment, hookLimit } from "../lib/session.js";

const binary = process.env.CORVELLA_BINARY;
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

  const shoot = async (name) => PNG.sync.read(await page.shoot(name));

  const menuItems = () => session.driver.executeScript(`return [...document.querySelectorAll('[data-testid="edit-menu"] [role="menuitem"]')].map((b) => b.textContent)`);

  /** Right-clicks the middle of `word` and returns the edit menu's items as the menu first shows them. */
  const menuOn = async (word) => {
    const box = await page.editorTextBox(word);
    const editor = await page.find('[data-testid="rich-editor"]');
    const rect = await editor.getRect();
    await session.driver
      .actions()
      .move({ origin: editor, x: Math.round((box.left + box.right) / 2 - (rect.x + rect.width / 2)), y: Math.round((box.top + box.bottom) / 2 - (rect.y + rect.height / 2)) })
      .contextClick()
      .perform();
    await page.find('[data-testid="edit-menu"]');
    return menuItems();
  };

  const closeMenu = () => session.driver.executeScript('document.querySelector(\'[data-testid="edit-menu-backdrop"]\').dispatchEvent(new MouseEvent("mousedown", { bubbles: true }))');

  before(async () => {
    ({ session, page } = await openReadyApp(binary, freshEnvironment().env, patience));
    await (await page.find('[data-testid="new-note"]')).click();
    const editor = await page.find('[data-testid="rich-editor"]');
    await editor.click();
    await editor.sendKeys("We recieve letters");
  }, hookLimit);

  after(async () => {
    await session?.stop();
  }, hookLimit);

  it("underlines the misspelled word and offers its correction", async () => {
    // The engine checks the words a moment after they are typed: the mark is what shows it did.
    let png;
    await session.driver.wait(async () => redUnder((png = await shoot("window-spelling-on")), await page.editorTextBox("recieve")) > 5, patience, "no red mark under the misspelled word");
    assert.equal(redUnder(png, await page.editorTextBox("letters")), 0, "a red mark under a word spelled right");

    // The dictionaries answer after the menu is up; their suggestions then join it.
    await menuOn("recieve");
    let items;
    await session.driver.wait(async () => (items = await menuItems()).includes("receive"), patience).catch(() => {
      throw new Error(`no suggestion in ${JSON.stringify(items)}`);
    });
    await (await page.find('[data-testid="spelling-suggestions"] button')).click();
    await session.driver.wait(async () => (await (await page.find('[data-testid="rich-editor"]')).getText()).includes("We receive letters"), patience);
  });

  it("neither marks nor suggests with Spellcheck Off", async () => {
    await (await page.find('button[aria-label="More tools"]')).click();
    await (await page.find('button[aria-label="Spellcheck On"]')).click();
    await page.find('button[aria-label="Spellcheck Off"]');
    // What turns the engine's checking off for the editor: without it a mark could still come.
    await session.driver.wait(
      () => session.driver.executeScript('return document.querySelector(\'[data-testid="rich-editor"]\').closest("[spellcheck]")?.getAttribute("spellcheck") === "false"'),
      patience,
      "the editor still asks for spell checking",
    );
    const editor = await page.find('[data-testid="rich-editor"]');
    await editor.click();
    await editor.sendKeys(" and wrte back");
    await session.driver.wait(async () => (await editor.getText()).includes("and wrte back"), patience);
    const png = await shoot("window-spelling-off");
    assert.equal(redUnder(png, await page.editorTextBox("wrte")), 0, "a red mark with spell checking off");

    const items = await menuOn("wrte");
    // The dictionaries do know the word is wrong: asked the same, once their answer is back, the menu still offers nothing.
    const verdict = await page.call("CheckSpelling", "wrte");
    assert.equal(verdict.result?.misspelled, true, JSON.stringify(verdict));
    await page.afterPaint();
    assert.deepEqual(items, ["Undo", "Cut", "Copy", "Paste", "Select All"]);
    assert.deepEqual(await menuItems(), items);
    await closeMenu();
  });
});
