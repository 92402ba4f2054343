// The note content format in the real window: WebKitGTK writes its own markup
// for every element, and storing it, reopening and storing again must not
// change the note, add blank lines or gather the web view's style noise.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { By, Key, until } from "selenium-webdriver";
import { byTestId, CorvellaPage } from "../lib/corvella_page.js";
import { freshEnvironment, hookLimit, openSession } from "../lib/session.js";

const binary = process.env.CORVELLA_BINARY;
const patience = 30000;

// A page as the command pages of a Markdown collection are written.
const importedPage = `# login

> Manage console and virtual line authentication.
> More information: <https://www.example.com/docs/m-line-commands.pdf>.

- Use local username and password, then press <Enter>:

\`login local\`
`;

describe("the content format in the real window", () => {
  let env;
  let session;
  let page;
  const type = (...keys) => session.driver.actions().sendKeys(...keys).perform();
  const toEnd = async () => {
    await session.driver.executeScript('document.querySelector(\'[data-testid="rich-editor"]\').focus()');
    await page.chord(Key.CONTROL, Key.END);
  };
  // Selects `word` in the editor and runs the selection toolbar's item `id` on it.
  const onWord = async (word, id) => {
    await page.selectEditorText(word);
    await (await page.find(byTestId(`toolbar-${id}`))).click();
  };
  // What the editor shows, line by line, as the web view lays it out.
  const shownText = () => session.driver.executeScript('return document.querySelector(\'[data-testid="rich-editor"]\').innerText');
  const closeNote = async () => {
    await (await page.find(byTestId("note-close"))).click();
    await session.driver.wait(async () => (await session.driver.findElements(byTestId("rich-editor"))).length === 0, patience);
  };
  const openNote = async (id) => {
    await (await session.driver.wait(until.elementLocated(By.css(`[data-note-id="${id}"]`)), patience)).click();
    return page.find(byTestId("rich-editor"));
  };

  before(async () => {
    assert.ok(binary && existsSync(binary), `CORVELLA_BINARY must name the built program (got ${binary})`);
    env = freshEnvironment().env;
    session = await openSession(binary, env);
    page = new CorvellaPage(session.driver);
    await page.waitForReady(patience);
  }, hookLimit);

  after(async () => {
    await session?.stop();
  }, hookLimit);

  it("stores a note typed with every element unchanged over three reopenings", async () => {
    await (await page.find(byTestId("new-note"))).click();
    const title = await page.find(byTestId("note-title-input"));
    await title.click();
    await title.sendKeys("Every element");
    const editor = await page.find(byTestId("rich-editor"));
    await editor.click();

    await page.chord(Key.CONTROL, Key.ALT, "1");
    await type("Plans", Key.ENTER);
    await page.chord(Key.CONTROL, Key.SHIFT, "8");
    // A line joined to a list item by Backspace: WebKit wraps it in a span of the item's computed style.
    await type("Bread", Key.ENTER, "Cheese", Key.ENTER, Key.ENTER, " and jam", Key.HOME, Key.BACK_SPACE);
    await type(Key.END, Key.ENTER, Key.ENTER);
    await type("Some ");
    await page.chord(Key.CONTROL, "b");
    await type("strong");
    await page.chord(Key.CONTROL, "b");
    await type(" words", Key.ENTER);
    await page.selectEditorText("words");
    await page.chord(Key.CONTROL, Key.SHIFT, "x");
    await toEnd();
    await page.chord(Key.CONTROL, Key.SHIFT, "c");
    await type("Buy milk", Key.ENTER);
    await page.chord(Key.CONTROL, Key.SHIFT, "c");
    await type("Call Anna", Key.ENTER);
    await page.chord(Key.CONTROL, Key.SHIFT, "7");
    await type("first", Key.ENTER, "second", Key.ENTER, Key.ENTER);
    await type("quoted");
    await onWord("quoted", "quote");
    await toEnd();
    await type(Key.ENTER, "---", Key.ENTER, "middle");
    await onWord("middle", "justifyCenter");
    await toEnd();
    await type(Key.ENTER, "colour");
    await onWord("colour", "textColor");
    await (await session.driver.wait(until.elementLocated(By.css('[title="Red — right-click to remove"]')), patience)).click();
    await toEnd();
    await type(Key.ENTER, "grid");
    await onWord("grid", "insertTable");
    await (await page.find(byTestId("table-cell-2-2"))).click();
    await session.driver.wait(async () => (await session.driver.findElements(By.css('[data-testid="rich-editor"] table td'))).length === 4, patience);
    await (await session.driver.findElement(By.css('[data-testid="rich-editor"] table td'))).click();
    await type("cell");
    await toEnd();
    await type("two columns");
    await onWord("columns", "insertColumns");
    await toEnd();
    await type("snippet");
    await onWord("snippet", "code");

    const typed = await shownText();
    await closeNote();
    const [note] = await page.rows.select("notes");
    const stored = note.content;
    assert.doesNotMatch(stored, /-webkit-|var\(|<td[^>]*>&nbsp;cell|Buy milk\n\n/, "the web view's own markup was stored");
    assert.match(stored, /<li>Cheese and jam<\/li>/, stored);
    for (let round = 1; round <= 3; round++) {
      await openNote(note.id);
      assert.equal(await shownText(), typed, `reopening ${round} shows other lines than were typed`);
      // A key typed and taken back makes the web view edit the note and the panel store it twice.
      await toEnd();
      await type("x");
      await page.chord(Key.CONTROL, "s");
      await session.driver.wait(async () => (await page.rows.select("notes"))[0].content !== stored, patience, "the typed key was not stored");
      await type(Key.BACK_SPACE);
      await closeNote();
      await session.driver.wait(async () => (await page.rows.select("notes"))[0].content === stored, patience, `saving ${round} changed the note`);
    }
  });

  it("keeps an imported page's links through opening, typing and saving, and shows them in the list", async () => {
    const folder = mkdtempSync(join(tmpdir(), "corvella-pages-"));
    writeFileSync(join(folder, "login.md"), importedPage);
    const status = await new Promise((resolve, reject) => {
      const child = spawn(binary, ["import-markdown", folder], { env, stdio: ["ignore", "ignore", "inherit"] });
      child.once("error", reject);
      child.once("exit", resolve);
    });
    assert.equal(status, 0);
    const address = "https://www.example.com/docs/m-line-commands.pdf";
    // The page reloads once the import ends; until the list shows the row, reads may meet the reload.
    let imported;
    let rowText = "";
    await session.driver.wait(
      async () => {
        try {
          imported = (await page.rows.select("notes")).find((n) => n.title === "login");
          const rows = imported ? await session.driver.findElements(By.css(`[data-note-id="${imported.id}"]`)) : [];
          rowText = rows.length ? await session.driver.executeScript("return arguments[0].textContent", rows[0]) : "";
          return rowText.includes("More information:");
        } catch {
          return false;
        }
      },
      patience,
      "the imported page's row never showed",
    );
    assert.ok(rowText.includes(`More information: ${address}.`), `the list row lost the link: ${rowText}`);

    await openNote(imported.id);
    const shown = await shownText();
    assert.ok(shown.includes(`More information: ${address}.`) && shown.includes("then press <Enter>:"), shown);
    const link = await session.driver.findElement(By.css(`[data-testid="rich-editor"] a[href="${address}"]`));
    assert.equal(await link.getText(), address);
    await toEnd();
    await type(" done");
    await closeNote();
    await session.driver.wait(async () => (await page.rows.select("notes")).find((n) => n.id === imported.id).content.includes("done"), patience, "the edit was not stored");
    const saved = (await page.rows.select("notes")).find((n) => n.id === imported.id).content;
    assert.ok(saved.includes(`href="${address}"`) && saved.includes(`>${address}</a>`), saved);
    assert.match(saved, /press &lt;Enter&gt;:/);
  });
});
