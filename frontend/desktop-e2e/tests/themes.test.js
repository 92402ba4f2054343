// Appearance in the real window: the theme editor opened from Settings, and a
// note drawn with a paper texture behind its text, both photographed.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { openReadyApp } from "../lib/corvella_page.js";
import { freshEnvironment, hookLimit } from "../lib/session.js";
import { LOCAL_USER_ID } from "../../e2e/support/rows.mjs";

const binary = process.env.CORVELLA_BINARY;
const patience = 30000;

describe("themes and textures in the real window", () => {
  let session;
  let page;
  const click = async (css) => (await page.find(css)).click();

  before(async () => {
    ({ session, page } = await openReadyApp(binary, freshEnvironment().env, patience));
  }, hookLimit);

  after(async () => {
    await session?.stop();
  }, hookLimit);

  it("opens the theme editor from Settings and applies a typed accent colour", async () => {
    await session.driver.executeScript(`[...document.querySelectorAll('[data-testid="taskbar"] button')].find((b) => b.textContent === "Settings").click();`);
    await click('[data-testid="settings-theme"]');
    const accent = await page.find('[data-testid="theme-accent-field"]');
    await accent.clear();
    await accent.sendKeys("#3B82F6");
    await session.driver.wait(
      async () => (await session.driver.executeScript('return document.documentElement.style.getPropertyValue("--primary")')) === "217 91.2% 59.8%",
      patience,
      "the accent colour was not applied",
    );
    await click('[data-testid="theme-accent-swatch"]');
    await page.find('[data-testid="theme-accent-picker"]');
    await page.shoot("window-theme-editor");
    await click('[data-testid="theme-editor-close"]');
    await click('[data-testid="settings-close"]');
  });

  it("draws the Noble preset with white text on its burgundy accent, so the active tab and sort button read", async () => {
    const noble = { background: "#2d0a0a", sidebar: "#4a1020", text: "#f5e6e8", accent: "#c9305a", fontFamily: "Georgia, serif", checkboxSize: 1, checkboxStyle: "round" };
    await page.rows.insert("notes", [{ title: "Burgundy evening", content: "<p>Read by lamplight</p>", user_id: LOCAL_USER_ID }]);
    await page.rows.update("profiles", { theme_params: JSON.stringify(noble) }, { id: LOCAL_USER_ID });
    await session.driver.executeScript("location.reload()");
    const foreground = () => session.driver.executeScript('return document.documentElement.style.getPropertyValue("--primary-foreground")');
    await session.driver.wait(async () => (await foreground()) === "0 0% 100%", patience, "the Noble theme was not applied");
    await page.waitForReady(patience);
    await page.find('[data-testid="note-row"]');
    const expected = { property: "0 0% 100%", sort: "rgb(255, 255, 255)", tab: "rgb(255, 255, 255)" };
    const read = () => session.driver.executeScript(`
      const color = (css) => getComputedStyle(document.querySelector(css)).color;
      return {
        property: document.documentElement.style.getPropertyValue("--primary-foreground"),
        sort: color('[data-testid^="sort-"][aria-pressed="true"]'),
        tab: color('[data-testid="taskbar"] [aria-current="page"]'),
      };`);
    // The tab eases its colour in (transition-colors): read it once that ends.
    let painted;
    await session.driver
      .wait(async () => JSON.stringify((painted = await read())) === JSON.stringify(expected), 5000)
      .catch(() => {});
    assert.deepEqual(painted, expected);
    await page.shoot("window-theme-noble");
    await page.rows.update("profiles", { theme_params: null }, { id: LOCAL_USER_ID });
    await session.driver.executeScript('localStorage.removeItem("theme_settings"); location.reload()');
    await session.driver.wait(async () => (await foreground()) !== "0 0% 100%", patience, "the default theme did not come back");
    await page.waitForReady(patience);
  });

  it("draws the chosen texture behind a note's text", async () => {
    await click('[data-testid="new-note"]');
    await page.find('[data-testid="note-editor-panel"]');
    await (await page.find('[data-testid="note-title-input"]')).sendKeys("Linen morning pages");
    await click('[data-testid="note-texture-button"]');
    await click('[data-testid="note-texture-popover"] [data-testid="texture-linen_pro"]');
    await click('[data-testid="note-texture-popover"] [data-testid="blend-soft-light"]');
    const layer = await page.find('[data-testid="note-editor-panel"] [data-testid="texture-layer"]');
    assert.equal(await layer.getAttribute("data-texture-id"), "linen_pro");
    // The image must really have loaded inside the embedded UI.
    const loaded = await session.driver.executeAsyncScript(`
      const done = arguments[arguments.length - 1];
      const image = new Image();
      image.onload = () => done(image.naturalWidth);
      image.onerror = () => done(0);
      image.src = "/textures/Linen%20texture.jpg";`);
    assert.ok(loaded > 0, "the texture image did not load");
    await page.shoot("window-theme");
  });
});
