// The web clipper in the real window: when another program holds its port,
// Settings says so instead of leaving a clipper that is silently not there.
import assert from "node:assert/strict";
import { createServer } from "node:net";
import { after, before, describe, it } from "node:test";
import { By, until } from "selenium-webdriver";
import { openReadyApp } from "../lib/corvella_page.js";
import { eventually } from "../lib/eventually.js";
import { freshEnvironment, hookLimit } from "../lib/session.js";

const binary = process.env.CORVELLA_BINARY;
const patience = 30000;

/** Another program listening on a free loopback port. */
function holdAPort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => resolve(server));
  });
}

describe("the web clipper's status in the real window", () => {
  let session;
  let page;
  let holder;

  before(async () => {
    holder = await holdAPort();
    const env = { ...freshEnvironment().env, CORVELLA_CLIPPER_PORT: String(holder.address().port) };
    ({ session, page } = await openReadyApp(binary, env, patience));
  }, hookLimit);

  after(async () => {
    await session?.stop();
    holder?.close();
  }, hookLimit);

  it("Settings says the clipper's port is taken and that it keeps trying", async () => {
    const port = holder.address().port;
    await session.driver.executeScript(`[...document.querySelectorAll('[data-testid="taskbar"] button')].find((b) => b.textContent === "Settings").click();`);
    const row = await session.driver.wait(until.elementLocated(By.css('[data-testid="settings-clipper"]')), patience);
    await session.driver.executeScript("arguments[0].scrollIntoView({ block: 'center' })", row);
    // Read as text content: the driver counts the truncated subtitle's text as hidden.
    const shown = () => session.driver.executeScript("return arguments[0].textContent", row);
    await eventually(async () => (await shown()).includes("taken"), "the clipper's row never said its port is taken", patience);
    assert.equal(await shown(), `Web clipper is not runningPort ${port} is taken by another program - retrying every 30 sCopy token`);
    await page.shoot("settings-clipper");
  });
});
