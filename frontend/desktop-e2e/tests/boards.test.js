// Boards in the real window: a card dragged to another column with the X
// server's own pointer lands there, also with the columns zoomed to 50 and
// 150 %, a column pressed on its name is dragged to another place, and a
// board with chips and an exceeded WIP limit is drawn and photographed at 100
// and 50 %, its column headers also hovered, focused and edited.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { By, Key, until } from "selenium-webdriver";
import { openReadyApp } from "../lib/corvella_page.js";
import { freshEnvironment, hookLimit } from "../lib/session.js";
import { dragPointer, findWindows, hoverPointer } from "../lib/x11.js";
import { LOCAL_USER_ID } from "../../e2e/support/rows.mjs";

const binary = process.env.CORVELLA_BINARY;
const patience = 30000;
const NOTE = "00000000-0000-4000-8000-0000000000c1";

const two = (n) => String(n).padStart(2, "0");
// Counted in calendar days: a day is not 24 hours where the clocks change.
const localDay = (offset) => {
  const d = new Date();
  d.setDate(d.getDate() + offset);
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
};

describe("boards in the real window", () => {
  let session;
  let page;
  const columnIds = async () => Object.fromEntries((await page.rows.select("kanban_columns")).map((c) => [c.name, c.id]));
  const zoomKey = async (key) => {
    await session.driver.actions().keyDown(Key.CONTROL).sendKeys(key).keyUp(Key.CONTROL).perform();
  };
  // Let go only once the dragged copy (or the part of it that was pressed) is drawn under the pointer.
  const underPointer = (to, part = "") => () =>
    session.driver.wait(
      () => session.driver.executeScript(
        `const clone = document.querySelector('[data-testid="drag-clone"] ' + arguments[2])?.getBoundingClientRect();
         return !!clone && Math.abs(clone.x + clone.width / 2 - arguments[0]) < 30 && Math.abs(clone.y + clone.height / 2 - arguments[1]) < 30;`, ...to, part),
      patience, "the dragged copy does not follow the pointer");
  const storedZoom = () => session.driver.executeScript('return localStorage.getItem("board-zoom") ?? "100";');

  before(async () => {
    ({ session, page } = await openReadyApp(binary, freshEnvironment().env, patience));
  }, hookLimit);

  after(async () => {
    await session?.stop();
  }, hookLimit);

  it("moves a card to another column under a real pointer, on a board drawn with chips and a WIP badge", async () => {
    // The first board and its columns are made at start, before the view opens.
    await session.driver.wait(async () => (await page.rows.select("kanban_columns")).length === 3, patience, "no default columns");
    const columns = Object.fromEntries((await page.rows.select("kanban_columns")).map((c) => [c.name, c.id]));
    await page.rows.insert("notes", [{ id: NOTE, title: "Release notes", content: "<p>Draft</p>", user_id: LOCAL_USER_ID, position: 0 }]);
    const card = (text, column, position, fields = {}) => ({ text, column_id: columns[column], position, user_id: LOCAL_USER_ID, completed: column === "Done", is_deleted: false, ...fields });
    const work = { name: "work", color: "#3b82f6" };
    await page.rows.insert("tasks", [
      card("Write the release notes", "To Do", 0, { labels: JSON.stringify([work, { name: "urgent", color: "#ef4444" }]), due_date: localDay(-1), checklist: JSON.stringify([{ text: "Draft", done: true }, { text: "Review", done: false }]), linked_note_id: NOTE }),
      card("Book the venue", "To Do", 1, { due_date: localDay(0) }),
      card("Fix the login bug", "In Progress", 0, { labels: JSON.stringify([work]) }),
      card("Review PR 42", "In Progress", 1, { due_date: localDay(5) }),
      card("Set up CI", "Done", 0, { checklist: JSON.stringify([{ text: "Runner", done: true }]) }),
    ]);
    await page.rows.update("kanban_columns", { wip_limit: 2 }, { id: columns["In Progress"] });

    // The columns were read at start; a reload reads the limit written above.
    await session.driver.navigate().refresh();
    await page.waitForReady(patience);
    await page.find('[data-testid="taskbar"]');
    await session.driver.executeScript(`[...document.querySelectorAll('[data-testid="taskbar"] button')].find((b) => b.textContent === "Tasks").click();`);
    await page.find('[data-testid="boards-view"][data-open="true"] [data-testid="task-card"]');
    await page.afterPaint();

    const [windowId] = await findWindows("Corvella", { visibleOnly: true });
    const spots = await session.driver.executeScript(`
      const card = [...document.querySelectorAll('[data-testid="task-card"]')].find((c) => c.textContent.includes("Book the venue")).getBoundingClientRect();
      const list = document.querySelector('[data-column-name="In Progress"] [data-testid="card-list"]').getBoundingClientRect();
      return { from: [card.x + card.width / 2, card.y + card.height / 2], to: [list.x + list.width / 2, list.y + list.height - 10],
               view: [window.innerWidth, window.innerHeight] };`);
    await dragPointer(windowId, spots, { beforeRelease: underPointer(spots.to) });

    const moved = async () => (await page.rows.select("tasks")).find((t) => t.text === "Book the venue");
    await session.driver.wait(async () => (await moved())?.column_id === columns["In Progress"], patience, "the card did not move to In Progress");
    // The target column is renumbered 0, 1, 2 around wherever the card was let go.
    const doing = (await page.rows.select("tasks")).filter((t) => t.column_id === columns["In Progress"]).map((t) => t.position).sort();
    assert.deepEqual(doing, [0, 1, 2]);
    const badge = await page.find('[data-column-name="In Progress"] [data-testid="column-badge"]');
    await session.driver.wait(async () => (await badge.getText()) === "3/2", patience, "the WIP badge does not read 3/2");
    assert.equal(await badge.getAttribute("data-over"), "true");

    await page.shoot("window-board");
  });

  for (const zoom of [50, 150]) {
    it(`at ${zoom} % zoom a card let go over another column lands in that column`, async () => {
      await session.driver.executeScript("document.activeElement?.blur();");
      while (Number(await storedZoom()) !== zoom) await zoomKey(Number(await storedZoom()) > zoom ? "-" : "=");
      const title = `Zoomed to ${zoom}`;
      await (await page.find('[data-column-name="To Do"] [data-testid="add-card"]')).click();
      await (await page.find('[data-column-name="To Do"] [data-testid="add-card-field"]')).sendKeys(title, Key.ENTER, Key.ESCAPE);
      await session.driver.wait(async () => (await page.rows.select("tasks")).some((t) => t.text === title), patience, "the card was not added");
      await page.afterPaint();

      const [windowId] = await findWindows("Corvella", { visibleOnly: true });
      const spots = await session.driver.executeScript(`
        const card = [...document.querySelectorAll('[data-testid="task-card"]')].find((c) => c.textContent.includes(arguments[0])).getBoundingClientRect();
        const list = document.querySelector('[data-column-name="Done"] [data-testid="card-list"]').getBoundingClientRect();
        const to = [list.x + list.width / 2, list.y + list.height / 2];
        return { from: [card.x + card.width / 2, card.y + card.height / 2], to, view: [window.innerWidth, window.innerHeight],
                 under: document.elementFromPoint(...to)?.closest("[data-column-name]")?.dataset.columnName };`, title);
      // The point is inside the Done column as the engine hit-tests it, not only as it measures it.
      assert.equal(spots.under, "Done");
      await dragPointer(windowId, spots, { beforeRelease: underPointer(spots.to) });

      const done = (await columnIds()).Done;
      await session.driver.wait(async () => (await page.rows.select("tasks")).find((t) => t.text === title)?.column_id === done, patience, `the card did not land in Done at ${zoom} %`);
      await session.driver.wait(until.elementLocated(By.xpath(`//*[@data-column-name="Done"]//*[@data-testid="task-card"][contains(., "${title}")]`)), patience);
      if (zoom === 50) {
        await page.shoot("window-board-50");
      }
    });
  }

  it("a column pressed on its name and dragged with the X pointer lands in the new place", async () => {
    while (Number(await storedZoom()) !== 100) await zoomKey(Number(await storedZoom()) > 100 ? "-" : "=");
    await page.afterPaint();
    const order = () => session.driver.executeScript(`return [...document.querySelectorAll('[data-testid="column-name"]')].map((n) => n.textContent);`);
    assert.deepEqual(await order(), ["To Do", "In Progress", "Done"]);

    const [windowId] = await findWindows("Corvella", { visibleOnly: true });
    const spots = await session.driver.executeScript(`
      const box = (name, part) => document.querySelector('[data-column-name="' + name + '"] [data-testid="' + part + '"]').getBoundingClientRect();
      const name = box("Done", "column-name");
      const from = [name.x + name.width / 2, name.y + name.height / 2];
      return { from, to: [from[0] + box("To Do", "column-header").x - box("Done", "column-header").x, from[1]],
               view: [window.innerWidth, window.innerHeight],
               pressed: document.elementFromPoint(...from)?.dataset.testid };`);
    // The press lands on the name itself, not on the header's padding.
    assert.equal(spots.pressed, "column-name");
    await dragPointer(windowId, spots, { beforeRelease: underPointer(spots.to, '[data-testid="column-name"]') });

    await session.driver.wait(async () => JSON.stringify(await order()) === JSON.stringify(["Done", "To Do", "In Progress"]), patience, "the column did not move to the front");
    const stored = (await page.rows.select("kanban_columns")).sort((a, b) => a.position - b.position).map((c) => [c.name, c.position]);
    assert.deepEqual(stored, [["Done", 0], ["To Do", 1], ["In Progress", 2]]);
    // A press that became a drag does not also open the name for editing.
    assert.equal((await session.driver.findElements(By.css('[data-testid="column-edit"]'))).length, 0);
  });

  /** How opaque a column header's buttons are drawn. */
  const buttonsOf = (column) =>
    session.driver.executeScript(`return getComputedStyle(document.querySelector('[data-column-name="' + arguments[0] + '"] [data-testid="column-delete"]').parentElement).opacity;`, column);
  // Immersion, one of the first-run chooser's dark themes.
  const themes = [["default", null], ["immersion", { background: "#0a1628", sidebar: "#0f2040", text: "#dbeafe", accent: "#3b82f6" }]];
  for (const [label, theme] of themes) {
    it(`draws column headers at rest, hovered, focused and in edit mode in the ${label} theme`, async () => {
      if (theme) {
        await page.rows.update("profiles", { theme_params: JSON.stringify(theme) }, { id: LOCAL_USER_ID });
        await session.driver.executeScript('localStorage.setItem("theme_settings", arguments[0]);', JSON.stringify(theme));
      }
      await session.driver.navigate().refresh();
      await page.waitForReady(patience);
      await session.driver.executeScript(`[...document.querySelectorAll('[data-testid="taskbar"] button')].find((b) => b.textContent === "Tasks").click();`);
      await page.find('[data-testid="boards-view"][data-open="true"] [data-testid="column-header"]');
      // The view slides in; a header measured or clicked on the way is not where it stays.
      await session.driver.wait(
        async () => (await session.driver.executeScript('return document.querySelector(\'[data-testid="boards-view"]\').getBoundingClientRect().x')) === 0,
        patience,
        "the boards view did not finish sliding in",
      );
      await page.afterPaint();
      const headerHeight = () => session.driver.executeScript(`return document.querySelector('[data-column-name="In Progress"] [data-testid="column-header"]').getBoundingClientRect().height;`);
      const resting = await headerHeight();
      await (await page.find('[data-column-name="In Progress"] [data-testid="column-name"]')).click();
      await page.find('[data-column-name="In Progress"] [data-testid="column-edit"]');
      // The edit form takes the header's place without moving the cards below.
      assert.equal(await headerHeight(), resting);
      // Reached with Tab from the stop before it, as a keyboard user does.
      await session.driver.executeScript(`
        const header = document.querySelector('[data-column-name="To Do"] [data-testid="column-header"]');
        const stops = [...document.querySelectorAll('button, input, select, textarea, [href], [tabindex="0"]')].filter((el) => el.getClientRects().length > 0);
        stops[stops.indexOf(header) - 1].focus();`);
      await session.driver.actions().sendKeys(Key.TAB).perform();
      const ring = await session.driver.executeScript(`
        const header = document.activeElement;
        return { header: header.dataset.testid, visible: header.matches(":focus-visible"), shadow: getComputedStyle(header).boxShadow };`);
      assert.equal(ring.header, "column-header");
      assert.ok(ring.visible && ring.shadow !== "none", `the focused header shows no ring (${JSON.stringify(ring)})`);
      // Its buttons show as they do under the pointer.
      await session.driver.wait(async () => (await buttonsOf("To Do")) === "1", patience, "focusing the header does not show its buttons");
      const [windowId] = await findWindows("Corvella", { visibleOnly: true });
      const spot = await session.driver.executeScript(`
        const header = document.querySelector('[data-column-name="Done"] [data-testid="column-header"]').getBoundingClientRect();
        return { at: [header.x + header.width / 2, header.y + header.height / 2], view: [window.innerWidth, window.innerHeight] };`);
      await hoverPointer(windowId, spot);
      await session.driver.wait(async () => (await buttonsOf("Done")) === "1", patience, "hovering the header does not show its buttons");
      await page.shoot(`window-column-headers-${label}`);
      await session.driver.actions().sendKeys(Key.ESCAPE).perform();
    });
  }
});
