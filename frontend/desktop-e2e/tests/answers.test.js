// The host's answers in the real window after the page was quiet. WebKit
// carries an answer to the page through a script context of its own, which it
// lets go after ten idle seconds and makes anew on the next message. The
// page's standing question for host events spans such quiet spells, and its
// answer once went out as a value made in the context that was let go, which
// left the new context's strings corrupt until the program died while it
// answered a burst of calls (a sync pass and the screens' refresh). Each round
// here is that: a quiet spell, a pass whose event answers the old question,
// then calls for a while, every answer a text of its own.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { openReadyApp } from "../lib/corvella_page.js";
import { freshEnvironment, hookLimit } from "../lib/session.js";

const binary = process.env.CORVELLA_BINARY;
const patience = 30000;
// Longer than WebKit keeps an idle script context; nothing here can see it go.
const quietSpell = 12000;
const rounds = 2;
// Calls, each with an answer text of its own, for this long after each spell.
const busySpell = 8000;

describe("the host's answers after the page was quiet", () => {
  let session;
  let page;
  const fresh = freshEnvironment();
  const folder = join(fresh.root, "shared");

  before(async () => {
    mkdirSync(folder, { recursive: true });
    ({ session, page } = await openReadyApp(binary, fresh.env, patience));
  }, hookLimit);

  after(async () => {
    await session?.stop();
  }, hookLimit);

  it("reach the page whole, spell after spell, and the program stays", { timeout: 180000 }, async () => {
    await page.recordEvents(["sync-status"]);
    const started = await page.call("StartSync", folder, "laptop");
    assert.ok(started.ok, started.message);

    for (let round = 1; round <= rounds; round++) {
      await new Promise((resolve) => setTimeout(resolve, quietSpell));
      // A pass answers the standing question; then a burst of calls, each answer a text of its own.
      const outcome = await session.driver.executeAsyncScript(
        `const [round, busy, done] = arguments;
         const before = (window.__hostEvents || []).length;
         window.corvellaHost.call("SyncNow").then(async () => {
           const wrong = [];
           let calls = 0;
           for (const end = Date.now() + busy; Date.now() < end; ) {
             const asks = [];
             for (let i = 0; i < 50; i++, calls++) {
               const name = "Probe" + round + "x" + calls;
               asks.push(window.corvellaHost.call(name).then(() => "answered", (e) => e.message).then((a) => a.includes(name) || wrong.push(a)));
             }
             await Promise.all(asks);
           }
           done({ wrong: wrong.slice(0, 3), calls, events: (window.__hostEvents || []).length - before });
         }, (e) => done({ failed: e.message }));`,
        round,
        busySpell,
      );
      assert.equal(outcome.failed, undefined, `round ${round}: SyncNow failed: ${outcome.failed}`);
      assert.deepEqual(outcome.wrong, [], `round ${round}: answers that are not the host's`);
      assert.ok(outcome.events > 0, `round ${round}: no sync-status event reached the page`);
    }
  });
});
