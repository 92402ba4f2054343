// Dashboard toasts in the real window: their place ends above the taskbar,
// so they never cover its buttons.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { By, until } from "selenium-webdriver";
import { openReadyApp } from "../lib/corvella_page.js";
import { hookLimit } from "../lib/session.js";

const binary = process.env.CORVELLA_BINARY;
const patience = 30000;

describe("dashboard toasts in the real window", () => {
  let session;

  before(async () => {
    ({ session } = await openReadyApp(binary));
  }, hookLimit);

  after(async () => {
    await session?.stop();
  }, hookLimit);

  // The area the dashboard's toaster stacks its toasts in, from the bottom up.
  // Toasts slide in with an animation, so their own boxes move; this one does not.
  const toastAreaBottom = () =>
    session.driver.executeScript(
      `const area = [...document.querySelectorAll("[data-corvella-overlay] > div")].find((div) => div.style.bottom.includes("--taskbar-clearance"));
       return area ? area.getBoundingClientRect().bottom : null;`,
    );

  it("keeps the toasts' area above the taskbar while it shows, and at the bottom once it hides", async () => {
    const bar = await session.driver.wait(until.elementLocated(By.css('[data-testid="taskbar"]')), patience);
    const { y: barTop } = await bar.getRect();
    const bottom = await toastAreaBottom();
    assert.ok(bottom !== null, "no dashboard toaster");
    assert.ok(bottom <= barTop, `the toasts end at ${bottom}, the taskbar starts at ${barTop}`);

    // Auto-hide, with the pointer and the focus away from the bar.
    await (await session.driver.findElement(By.css('[aria-label="Taskbar: Auto-hide OFF"]'))).click();
    await session.driver.actions().move({ x: 640, y: 300 }).perform();
    await session.driver.executeScript('document.querySelector("[data-testid=search-input]").focus()');
    await session.driver.wait(async () => (await bar.getAttribute("data-hidden")) === "true", patience, "the taskbar did not hide");
    const height = await session.driver.executeScript("return window.innerHeight");
    await session.driver.wait(async () => height - (await toastAreaBottom()) === 16, patience, "the toasts did not take the bar's place");
  });
});
