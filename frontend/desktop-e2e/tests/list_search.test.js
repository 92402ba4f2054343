// The host's list search lowers text beyond ASCII with a table made from a
// JavaScript engine's lower case; the real window's engine must agree with it.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { openReadyApp } from "../lib/corvella_page.js";
import { freshEnvironment, hookLimit } from "../lib/session.js";
import { lowerCaseDisagreements, lowerCaseTable } from "../../e2e/support/lowerCase.mjs";

describe("the list search's lower case in the real window", () => {
  let session;

  before(async () => {
    ({ session } = await openReadyApp(process.env.CORVELLA_BINARY, freshEnvironment().env));
  }, hookLimit);

  after(async () => {
    await session?.stop();
  }, hookLimit);

  it("lowers every character the host lowers as the host does, and no other", async () => {
    const bad = await session.driver.executeScript(`return (${lowerCaseDisagreements})(arguments[0]);`, lowerCaseTable);
    assert.deepEqual(bad, []);
  });
});
