import { beforeAll, describe, expect, it } from "vitest";
import { BoardsView } from "./pages/BoardsView";
import type { CorvellaPage } from "./pages/CorvellaPage";
import { NotebooksSidebar } from "./pages/NotebooksSidebar";
import { NotesDashboard } from "./pages/NotesDashboard";
import { LOCAL_USER_ID } from "./support/rows.mjs";
import { useCorvella } from "./support/session";

const HOME = "00000000-0000-4000-8000-0000000000f1";
const WORK = "00000000-0000-4000-8000-0000000000f2";

/** What has focus: its role and accessible-looking name, e.g. "treeitem Work" or "menuitem Rename". */
const focused = (app: CorvellaPage) =>
  app.page.evaluate(() => {
    const element = document.activeElement as HTMLElement;
    const name = element.getAttribute("aria-label") ?? element.innerText.split("\n")[0] ?? "";
    return `${element.getAttribute("role") ?? element.tagName.toLowerCase()} ${name.trim()}`;
  });

describe("keyboard paths", () => {
  const corvella = useCorvella();

  beforeAll(async () => {
    const { app } = corvella;
    await app.waitForApp();
    const rows = app.rows;
    await rows.insert("folders", [
      { id: HOME, name: "Home", user_id: LOCAL_USER_ID, position: 0 },
      { name: "Garden", parent_id: HOME, user_id: LOCAL_USER_ID, position: 0 },
      { id: WORK, name: "Work", user_id: LOCAL_USER_ID, position: 1 },
    ]);
    await rows.insert("notes", [
      { title: "Plan", content: "<p>Q3</p>", folder_id: WORK, user_id: LOCAL_USER_ID },
      { title: "Loose", content: "<p>elsewhere</p>", user_id: LOCAL_USER_ID },
    ]);
    await app.reload();
    await app.waitForApp();
  });

  it("walks the notebooks tree, opens a notebook and its menu, and comes back from the menu", async () => {
    const { app } = corvella;
    const sidebar = new NotebooksSidebar(app.page);
    const notes = new NotesDashboard(app.page);
    await sidebar.showWith();
    await sidebar.row("Home").focus();
    const press = async (key: string) => {
      await app.page.keyboard.press(key);
      return focused(app);
    };

    await app.page.keyboard.press("ArrowRight");
    await sidebar.row("Garden").waitFor();
    expect(await press("ArrowDown")).toBe("treeitem Garden");
    expect(await press("ArrowDown")).toBe("treeitem Work");
    await app.page.keyboard.press("Enter");
    await expect.poll(() => sidebar.row("Work").getAttribute("aria-selected")).toBe("true");
    await notes.rowTitled("Plan").waitFor();
    expect(await notes.rowTitled("Loose").count()).toBe(0);

    // The row's options button shows while the row has focus, so Tab reaches it.
    expect(await press("Tab")).toBe("button Options for Work");
    expect(await press("Enter")).toBe("menuitem New sub-notebook");
    expect(await press("ArrowDown")).toBe("menuitem Rename");
    expect(await press("ArrowUp")).toBe("menuitem New sub-notebook");
    expect(await press("End")).toBe("menuitem Delete");
    expect(await press("Escape")).toBe("button Options for Work");
    expect(await app.page.getByTestId("notebook-menu").count()).toBe(0);

    expect(await press("Shift+Tab")).toBe("treeitem Work");
    expect(await press("ArrowUp")).toBe("treeitem Garden");
    expect(await press("ArrowUp")).toBe("treeitem Home");
    await app.page.keyboard.press("ArrowLeft");
    await sidebar.row("Garden").waitFor({ state: "detached" });
    // Back to the tabs, which leave the boards room.
    await app.page.getByTestId("switch-to-tabs").click();
    await sidebar.root.waitFor({ state: "detached" });
  });

  it("opens a task card's details with Enter and its menu with Shift+F10, whose arrows move and whose Escape gives the card focus back", async () => {
    const { app } = corvella;
    const boards = new BoardsView(app.page);
    await boards.open();
    await boards.columns.first().waitFor();
    await boards.addCard((await boards.columnNames())[0]!, "Call the plumber");
    const card = app.page.locator('[role="group"][aria-label="Call the plumber"]');
    const press = async (key: string) => {
      await app.page.keyboard.press(key);
      return focused(app);
    };

    await card.focus();
    await app.page.keyboard.press("Enter");
    await boards.taskDialog.waitFor();
    await app.page.keyboard.press("Escape");
    await boards.taskDialog.waitFor({ state: "detached" });

    await card.focus();
    expect(await press("Shift+F10")).toBe("menuitem Open details");
    expect(await press("ArrowDown")).toBe("menuitem Rename");
    expect(await press("ArrowUp")).toBe("menuitem Open details");
    expect(await press("Escape")).toBe("group Call the plumber");
    expect(await app.page.getByTestId("card-menu").count()).toBe(0);

    // The column header holding the card: Enter edits it, and it stays a drag handle.
    const header = app.page.getByTestId("column-header").first();
    expect(await header.getAttribute("data-rfd-drag-handle-draggable-id")).toMatch(/^column-/);
    await header.focus();
    await app.page.keyboard.press("Enter");
    await app.page.getByTestId("column-edit").waitFor();
    await app.page.keyboard.press("Escape");
    await app.page.getByTestId("column-edit").waitFor({ state: "detached" });
  });
});
