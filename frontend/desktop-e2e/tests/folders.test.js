// Folders in the real window: a note dragged onto a sidebar notebook with the
// X server's own pointer (xdotool, not a synthetic page event) is filed there,
// and the sidebar shows nested notebooks with their icons.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { openReadyApp } from "../lib/corvella_page.js";
import { freshEnvironment, hookLimit } from "../lib/session.js";
import { dragPointer, findWindows } from "../lib/x11.js";
import { LOCAL_USER_ID } from "../../e2e/support/rows.mjs";

const binary = process.env.CORVELLA_BINARY;
const patience = 30000;
const id = (n) => `00000000-0000-4000-8000-${String(n).padStart(12, "0")}`;
const WORK = id(1);
const CLIENTS = id(2);
const HOME = id(4);
const PHOTOS = id(5);
// An 8 × 8 PNG (blue with an orange border), stored as an attachment for the "Photos" icon.
const PNG = "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAgAAAAICAIAAABLbSncAAAAGUlEQVR42mP4NNMLK2IA4rAzn9DQYJDAigBDB34dC2GttQAAAABJRU5ErkJggg==";


describe("folders in the real window", () => {
  let session;
  let page;

  /**
   * Drags a note by its handle with the X server's pointer onto the element `target` names,
   * letting go at `fraction` of its height.
   */
  const realDrag = async (title, target, fraction) => {
    const [windowId] = await findWindows("Corvella", { visibleOnly: true });
    const spots = await session.driver.executeScript(
      `const row = [...document.querySelectorAll('[data-testid="note-row"]')].find((r) => r.textContent.includes(arguments[0]));
       const handle = row.querySelector('[aria-label="Drag to move note"]').getBoundingClientRect();
       const to = document.querySelector(arguments[1]).getBoundingClientRect();
       return { from: [handle.x + handle.width / 2, handle.y + handle.height / 2], to: [to.x + to.width / 2, to.y + to.height * arguments[2]],
                view: [window.innerWidth, window.innerHeight] };`,
      title,
      target,
      fraction,
    );
    // The library draws the dragged row as a fixed copy: let go once it does, and a frame after the last step.
    const dragged = () =>
      session.driver.wait(
        () => session.driver.executeScript(
          `return [...document.querySelectorAll('[data-testid="note-row"]')].some((r) => r.style.position === "fixed" && r.textContent.includes(arguments[0]));`,
          title,
        ),
        patience,
        "the note row is not being dragged",
      );
    await dragPointer(windowId, spots, { beforeRelease: async () => (await dragged(), page.afterPaint()) });
  };

  before(async () => {
    ({ session, page } = await openReadyApp(binary, freshEnvironment().env, patience));
  }, hookLimit);

  after(async () => {
    await session?.stop();
  }, hookLimit);

  it("files a note dropped on a notebook with a real pointer, beside nested notebooks with icons", async () => {
    const image = await page.call("SaveAttachment", PNG, "png");
    assert.ok(image.ok, image.message);
    const folder = (fid, name, position, fields = {}) => ({ id: fid, name, user_id: LOCAL_USER_ID, position, parent_id: null, ...fields });
    await page.rows.insert("folders", [
      folder(WORK, "Work", 0, { color: "#F2994A", icon: "💼", icon_size: "md" }),
      folder(CLIENTS, "Clients", 0, { parent_id: WORK }),
      folder(id(3), "Archive", 1, { parent_id: CLIENTS, icon: "🗃️" }),
      folder(HOME, "Home", 1, { icon: "🏠", icon_size: "lg" }),
      folder(PHOTOS, "Photos", 2, { icon: image.result, icon_size: "lg" }),
      folder(id(6), "Reading", 3),
    ]);
    await page.rows.insert("notes", ["Groceries", "Trip plan", "Ideas"].map((title, position) => ({ title, content: "", user_id: LOCAL_USER_ID, position })));
    await session.driver.executeScript(
      `localStorage.setItem("notes-view-mode", "sidebar");
       localStorage.setItem("notebooks-expanded", JSON.stringify(arguments[0]));`,
      { [WORK]: true, [CLIENTS]: true },
    );
    await session.driver.navigate().refresh();
    await page.waitForReady(patience);
    await page.find(`[data-testid="notebook-row"][data-folder-id="${id(3)}"]`);
    await page.find('[data-testid="note-row"]');

    await realDrag("Trip plan", `[data-testid="notebook-row"][data-folder-id="${HOME}"]`, 0.5);
    await session.driver.wait(async () => (await page.rows.select("notes")).find((n) => n.title === "Trip plan")?.folder_id === HOME, patience, "the note was not filed under Home");
    const others = (await page.rows.select("notes")).filter((n) => n.title !== "Trip plan");
    assert.deepEqual(others.map((n) => n.folder_id), [null, null]);

    // The count moves to the row, and every icon has drawn (the image from the attachment handler).
    await session.driver.wait(async () => (await (await page.find(`[data-testid="notebook-row"][data-folder-id="${HOME}"]`)).getText()).includes("1"), patience);
    const drawn = await session.driver.executeScript(`
      const img = document.querySelector('[data-folder-id="${PHOTOS}"] img[data-testid="folder-icon"]');
      return img && img.complete ? [img.naturalWidth, img.getBoundingClientRect().width] : null;`);
    assert.deepEqual(drawn, [8, 24]);
    await page.shoot("window-folders");
  });

  it("reorders notes with a real pointer and stores the new order", async () => {
    const order = async () => (await page.rows.select("notes")).sort((a, b) => a.position - b.position).map((n) => n.title);
    assert.deepEqual(await order(), ["Groceries", "Trip plan", "Ideas"]);
    const groceries = await session.driver.executeScript(
      `return [...document.querySelectorAll('[data-testid="note-row"]')].find((r) => r.textContent.includes("Groceries")).dataset.noteId`,
    );
    await realDrag("Ideas", `[data-testid="note-row"][data-note-id="${groceries}"]`, 0.1);
    await session.driver.wait(async () => (await order())[0] === "Ideas", patience, "the order was not stored");
    assert.deepEqual(await order(), ["Ideas", "Groceries", "Trip plan"]);
  });
});
