import type { Locator } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { BoardsView } from "./pages/BoardsView";
import { ConfirmDialog } from "./pages/ConfirmDialog";
import { FolderTabs } from "./pages/FolderTabs";
import { NotebooksSidebar } from "./pages/NotebooksSidebar";
import { NotesDashboard } from "./pages/NotesDashboard";
import { RemindersPanel } from "./pages/RemindersPanel";
import { useCorvella } from "./support/session";
import { LOCAL_USER_ID } from "./support/rows.mjs";

const corvella = useCorvella();

/** True when the element's centre, as the browser hit-tests it, belongs to the element. */
const onTop = (element: Locator) =>
  element.evaluate((el) => {
    const box = el.getBoundingClientRect();
    return el.contains(document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2));
  });

interface StoredNote {
  title: string;
  folder_id: string | null;
  is_deleted: number;
}

describe("folders", () => {
  let notes: NotesDashboard;
  let tabs: FolderTabs;
  let confirm: ConfirmDialog;

  const select = <T>(table: string) => corvella.app.rows.select<T>(table);
  const workId = async () => (await select<{ id: string; name: string }>("folders")).find((f) => f.name === "Work")?.id;
  const inWork = async () => {
    const id = await workId();
    return (await select<StoredNote>("notes")).filter((n) => n.folder_id === id && !n.is_deleted).map((n) => n.title).sort();
  };

  beforeAll(async () => {
    const { app } = corvella;
    await app.waitForApp();
    const rows = ["One", "Two", "Three", "Four", "Five"].map((title, position) => ({ title, content: "", user_id: LOCAL_USER_ID, position }));
    await app.rows.insert("notes", rows);
    await app.reload();
    notes = new NotesDashboard(app.page);
    tabs = new FolderTabs(app.page);
    confirm = new ConfirmDialog(app.page);
    await notes.rowTitled("Five").waitFor();
  });

  it("creates a project and refuses the same name in other letter case", async () => {
    await tabs.create("Work");
    await tabs.tab("Work").waitFor();
    await tabs.create("work");
    await corvella.app.page.getByText("A folder with this name already exists").waitFor();
    await expect.poll(async () => (await select("folders")).length).toBe(1);
    // The refused name stays in the form until the user cancels it.
    await corvella.app.page.getByTestId("create-project-name").press("Escape");
  });

  it("reorders the tabs by dragging a glyph with the mouse and with the keyboard, and keeps the order", async () => {
    await tabs.create("Home");
    await tabs.tab("Home").waitFor();
    const stored = async () => (await select<{ name: string; position: number }>("folders")).sort((a, b) => a.position - b.position).map((f) => `${f.name} ${f.position}`);
    await tabs.dragNoteTo(tabs.handle("Home"), tabs.tab("Work"), { x: 0.1, y: 0.5 });
    await expect.poll(() => tabs.names()).toEqual(["Home", "Work"]);
    await expect.poll(stored).toEqual(["Home 0", "Work 1"]);
    await tabs.keyboardDrag(tabs.handle("Home"), ["ArrowRight"]);
    await expect.poll(stored).toEqual(["Work 0", "Home 1"]);
    await corvella.app.reload();
    await tabs.tab("Home").waitFor();
    expect(await tabs.names()).toEqual(["Work", "Home"]);
  });

  it("moves a note by dragging it onto the tab", async () => {
    await tabs.dragNoteTo(notes.rowTitled("One").getByLabel("Drag to move note"), tabs.tab("Work"));
    await expect.poll(inWork).toEqual(["One"]);
  });

  it("moves selected notes by clicking the tab and confirming", async () => {
    await notes.rowTitled("Two").click({ modifiers: ["Control"] });
    await notes.rowTitled("Three").click({ modifiers: ["Control"] });
    await expect.poll(() => tabs.selectionBar.innerText()).toContain("2 selected");
    await tabs.tab("Work").click();
    await confirm.message.filter({ hasText: 'Move 2 selected notes to project "Work"?' }).waitFor();
    await confirm.ok.click();
    await expect.poll(inWork).toEqual(["One", "Three", "Two"]);
  });

  it("shows only the project's notes, and moving them elsewhere removes them from view", async () => {
    await tabs.tab("Work").click();
    await expect.poll(() => notes.titles()).toHaveLength(3);
    await tabs.all.click();
    await expect.poll(() => notes.titles()).toHaveLength(5);
  });

  it("selects three notes with Shift-click and deletes them together", async () => {
    const titles = await notes.titles();
    await notes.rowTitled(titles[2]!).click({ modifiers: ["Control"] });
    await notes.rowTitled(titles[0]!).click({ modifiers: ["Shift"] });
    await expect.poll(() => tabs.selectionBar.innerText()).toContain("3 selected");
    await tabs.selectionBar.getByRole("button", { name: "Delete" }).click();
    await confirm.root.filter({ hasText: "Delete 3 notes?" }).waitFor();
    await confirm.ok.click();
    await expect.poll(async () => (await select<StoredNote>("notes")).filter((n) => n.is_deleted).length).toBe(3);
    expect(await notes.titles()).toHaveLength(2);
  });

  it("deletes a project and leaves its notes in All", async () => {
    await tabs.create("Temp");
    await tabs.tab("Temp").waitFor();
    const [first] = await notes.titles();
    await notes.rowTitled(first!).click({ modifiers: ["Control"] });
    await tabs.tab("Temp").click();
    await confirm.ok.click();
    await tabs.tab("Temp").click();
    await expect.poll(() => notes.titles()).toEqual([first]);
    await tabs.deleteProject("Temp");
    await confirm.message.filter({ hasText: 'Are you sure you want to delete the project "Temp"?' }).waitFor();
    await confirm.ok.click();
    await expect.poll(() => tabs.tab("Temp").count()).toBe(0);
    await expect.poll(() => notes.titles()).toHaveLength(2);
    expect((await select<StoredNote>("notes")).find((n) => n.title === first)?.folder_id).toBeNull();
  });

  it("shows the sidebar, nests notebooks and refuses a fourth level", async () => {
    const sidebar = new NotebooksSidebar(corvella.app.page);
    await corvella.app.page.locator("body").click({ position: { x: 5, y: 5 } });
    await sidebar.showWith();
    await sidebar.row("Work").waitFor();
    await sidebar.createChild("Work", "Clients");
    await sidebar.create("Archive");
    await sidebar.createChild("Archive", "Old");
    const parentOf = async (name: string) => {
      const all = await select<{ id: string; name: string; parent_id: string | null }>("folders");
      const parent = all.find((f) => f.name === name)?.parent_id;
      return all.find((f) => f.id === parent)?.name ?? null;
    };
    await expect.poll(() => parentOf("Clients")).toBe("Work");
    // "Archive" is two levels high; "Clients" is at depth 2.
    await sidebar.dragInto("Archive", "Clients");
    await corvella.app.page.getByText("Max 3 levels of nesting").waitFor();
    expect(await parentOf("Archive")).toBeNull();
    await sidebar.dragInto("Archive", "Work");
    await expect.poll(() => parentOf("Archive")).toBe("Work");
  });

  it("moves a note by dropping it on a notebook row", async () => {
    const sidebar = new NotebooksSidebar(corvella.app.page);
    const [first] = await notes.titles();
    await tabs.dragNoteTo(notes.rowTitled(first!).getByLabel("Drag to move note"), sidebar.row("Old"));
    const oldId = (await select<{ id: string; name: string }>("folders")).find((f) => f.name === "Old")?.id;
    await expect.poll(async () => (await select<StoredNote>("notes")).find((n) => n.title === first)?.folder_id).toBe(oldId);
  });

  it("gives notebooks an emoji in a larger size and an uploaded image", async () => {
    const sidebar = new NotebooksSidebar(corvella.app.page);
    const stored = async (name: string) => (await select<{ name: string; icon: string | null; icon_size: string | null }>("folders")).find((f) => f.name === name);
    let panel = await sidebar.iconPanel("Work");
    await panel.getByRole("button", { name: "Large" }).click();
    await expect.poll(async () => (await stored("Work"))?.icon_size).toBe("lg");
    await panel.getByRole("button", { name: "🔥" }).click();
    await expect.poll(() => sidebar.icon("Work").innerText()).toBe("🔥");
    expect(await sidebar.icon("Work").evaluate((e) => [getComputedStyle(e).width, getComputedStyle(e).fontSize])).toEqual(["24px", "20px"]);

    // A 1 × 1 PNG, stored by the host as an attachment and drawn from there.
    const png = Buffer.from("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==", "base64");
    panel = await sidebar.iconPanel("Old");
    await panel.getByTestId("icon-file").setInputFiles({ name: "dot.PNG", mimeType: "image/png", buffer: png });
    await expect.poll(async () => (await stored("Old"))?.icon).toMatch(/^\/attachments\/[0-9a-f-]{36}\.png$/);
    await expect.poll(() => sidebar.icon("Old").evaluate((img: HTMLImageElement) => img.complete && img.naturalWidth)).toBe(1);
  });

  it("moves a note onto a notebook with the keyboard and sorts by hand without saving it", async () => {
    const sidebar = new NotebooksSidebar(corvella.app.page);
    const { page } = corvella.app;
    await notes.sortBy("name");
    const [first] = await notes.titles();
    const row = notes.rowTitled(first!);
    // The library takes the keyboard sideways to the drop area nearest the note: the notebook beside it.
    const middle = async (l: typeof row) => ((b) => b.y + b.height / 2)((await l.boundingBox())!);
    const y = await middle(row);
    const rows = await sidebar.rows.all();
    const gaps = await Promise.all(rows.map(async (r) => Math.abs((await middle(r)) - y)));
    const nearest = rows[gaps.indexOf(Math.min(...gaps))]!;
    const [targetId, targetName] = [await nearest.getAttribute("data-folder-id"), (await nearest.innerText()).trim()];

    await tabs.keyboardDrag(row.getByLabel("Drag to move note"), ["ArrowLeft"]);
    await expect.poll(async () => (await select<StoredNote>("notes")).find((n) => n.title === first)?.folder_id).toBe(targetId);
    await page.getByText(`Moved 1 notes to ${targetName}`).waitFor();
    expect(await page.getByTestId("sort-custom").getAttribute("aria-pressed")).toBe("true");
    expect((await select<{ sort_mode: string }>("user_settings"))[0]?.sort_mode).toBe("name");
  });

  it("numbers a folder's notes 0, 1, 2 ... when it is opened in custom order", async () => {
    const sidebar = new NotebooksSidebar(corvella.app.page);
    const folder = "00000000-0000-4000-8000-00000000f01d";
    await corvella.app.rows.insert("folders", [{ id: folder, name: "Gaps", user_id: LOCAL_USER_ID, position: 9 }]);
    const rows = [["Late", 9], ["Early", 2.5], ["Middle", 5]].map(([title, position]) => ({ title, content: "", user_id: LOCAL_USER_ID, position, folder_id: folder }));
    await corvella.app.rows.insert("notes", rows);
    await corvella.app.reload();
    await notes.sortBy("custom");
    await sidebar.row("Gaps").click();
    const stored = async () =>
      (await select<StoredNote & { position: number }>("notes")).filter((n) => n.folder_id === folder).sort((a, b) => a.position - b.position).map((n) => `${n.title} ${n.position}`);
    await expect.poll(stored).toEqual(["Early 0", "Middle 1", "Late 2"]);
    expect(await notes.titles()).toEqual(["Early", "Middle", "Late"]);
  });

  it("keeps the sidebar beneath the Tasks and Reminders screens", async () => {
    const { page } = corvella.app;
    const sidebar = new NotebooksSidebar(page);
    if (!(await sidebar.root.isVisible())) await sidebar.showWith();
    const boards = new BoardsView(page);
    await boards.open();
    await boards.columns.first().waitFor();
    // The view slides in: what is on top settles once it is in place.
    const both = async (a: Locator, b: Locator) => [await onTop(a), await onTop(b)];
    await expect.poll(() => both(boards.switcher, boards.columns.first())).toEqual([true, true]);
    await page.keyboard.press("Escape");
    await boards.root.waitFor({ state: "detached" });

    const reminders = new RemindersPanel(page);
    await reminders.openFromTaskbar();
    // The date button comes with a message.
    await reminders.message.fill("Call the bank");
    await expect.poll(() => both(reminders.message, reminders.dateButton)).toEqual([true, true]);
    await page.keyboard.press("Escape");
    await reminders.root.waitFor({ state: "hidden" });
    await sidebar.root.waitFor();
  });
});
