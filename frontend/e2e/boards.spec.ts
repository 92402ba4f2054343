import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { BoardsView } from "./pages/BoardsView";
import { NotesDashboard } from "./pages/NotesDashboard";
import { dayIn } from "./support/dates";
import { LOCAL_USER_ID } from "./support/rows.mjs";
import { useCorvella } from "./support/session";

// The host's save and open dialogs both answer this file, so an export can be imported back.
const boardFile = join(mkdtempSync(join(tmpdir(), "corvella-board-file-")), "board.json");
const corvella = useCorvella({ env: { CORVELLA_SERVE_DIALOG_PATH: boardFile } });
afterAll(() => rmSync(dirname(boardFile), { recursive: true, force: true }));
// Writes go through the host after the screen changes; a busy machine can take more than the default second.
const poll = <T>(fn: () => T | Promise<T>) => expect.poll(fn, { timeout: 10_000 });
const rows = <T>(table: string, where: Record<string, unknown> = {}) => corvella.app.rows.select<T>(table, where);

interface Task {
  id: string;
  text: string;
  completed: boolean;
  column_id: string;
  position: number;
  checklist: string | null;
  labels: string | null;
  due_date: string | null;
  is_archived: boolean;
}

describe("kanban boards", () => {
  let boards: BoardsView;
  beforeAll(async () => {
    await corvella.app.waitForApp();
    boards = new BoardsView(corvella.app.page);
  });

  it("a fresh start has My Board with To Do, In Progress and Done before the view is opened", async () => {
    await poll(() => rows<{ name: string }>("kanban_columns").then((r) => r.length)).toBe(3);
    const [board] = await rows<{ name: string }>("kanban_boards");
    expect(board?.name).toBe("My Board");
    const columns = (await rows<{ name: string; emoji: string; position: number; is_default: boolean }>("kanban_columns")).sort((a, b) => a.position - b.position);
    expect(columns.map((c) => [c.position, c.name, c.emoji, c.is_default])).toEqual([
      [0, "To Do", "📝", true],
      [1, "In Progress", "⚙️", true],
      [2, "Done", "✅", true],
    ]);
    await boards.open();
    expect(await boards.columnNames()).toEqual(["To Do", "In Progress", "Done"]);
  });

  it("adds cards, completes one by dragging it to Done and reopens it by dragging it back", async () => {
    await boards.addCard("To Do", "Buy milk");
    await boards.addCard("To Do", "Call Anna");
    await boards.dragCard("Buy milk", boards.column("Done").getByTestId("card-list"));
    await poll(() => boards.cardsIn("Done").count()).toBe(1);
    await poll(async () => (await rows<Task>("tasks", { text: "Buy milk" }))[0]?.completed).toBe(true);
    expect(await boards.card("Buy milk").getAttribute("data-completed")).toBe("true");

    await boards.dragCard("Buy milk", boards.column("In Progress").getByTestId("card-list"));
    await poll(async () => (await rows<Task>("tasks", { text: "Buy milk" }))[0]?.completed).toBe(false);
    expect(await boards.cardsIn("In Progress").count()).toBe(1);
  });

  it("a tick moves a card to Done and an untick moves it back to To Do", async () => {
    await boards.card("Call Anna").getByTestId("card-toggle").click();
    await poll(() => boards.cardsIn("Done").filter({ hasText: "Call Anna" }).count()).toBe(1);
    await boards.card("Call Anna").getByTestId("card-toggle").click();
    await poll(() => boards.cardsIn("To Do").filter({ hasText: "Call Anna" }).count()).toBe(1);
    expect((await rows<Task>("tasks", { text: "Call Anna" }))[0]?.completed).toBe(false);
  });

  it("a WIP limit of 2 turns the badge red at 3 cards and still accepts the drop", async () => {
    await boards.addColumn("Review");
    await boards.editColumn("Review", { wip: "2" });
    await poll(() => boards.badge("Review").innerText()).toBe("0/2");
    await boards.addCard("Review", "One");
    await boards.addCard("Review", "Two");
    expect(await boards.badge("Review").getAttribute("data-over")).toBe("false");
    await boards.dragCard("Buy milk", boards.column("Review").getByTestId("card-list"));
    await poll(() => boards.badge("Review").innerText()).toBe("3/2");
    expect(await boards.badge("Review").getAttribute("data-over")).toBe("true");
  });

  it("the task dialog stores a checklist, labels and a due date, and Remind me makes a 09:00 reminder", async () => {
    const due = dayIn(40);
    await boards.openCard("Call Anna");
    const dialog = boards.taskDialog;
    await dialog.getByTestId("checklist-add").fill("Find number");
    await dialog.getByTestId("checklist-add").press("Enter");
    await dialog.getByTestId("checklist-add").fill("Dial");
    await dialog.getByTestId("checklist-add").press("Enter");
    await dialog.getByRole("checkbox", { name: "Find number" }).check();
    await dialog.getByTestId("label-add").click();
    await dialog.getByTestId("label-name").fill("home");
    await dialog.getByTestId("label-name").press("Enter");
    await dialog.getByTestId("task-due-set").click();
    await dialog.getByTestId("task-due").fill(due);
    await dialog.getByTestId("task-remind").click();
    await dialog.getByText("Reminder set").waitFor();
    // Typed key by key: the title keeps what was typed before.
    await dialog.getByTestId("task-title").press("End");
    await dialog.getByTestId("task-title").pressSequentially(" today");
    await dialog.getByTestId("task-save").click();
    await dialog.waitFor({ state: "detached" });

    await poll(async () => (await rows<Task>("tasks", { text: "Call Anna today" }))[0]?.due_date).toBe(due);
    const [task] = await rows<Task>("tasks", { text: "Call Anna today" });
    expect(JSON.parse(task!.checklist!)).toEqual([{ text: "Find number", done: true }, { text: "Dial", done: false }]);
    expect(JSON.parse(task!.labels!)).toEqual([{ name: "home", color: "#f97316" }]);
    const [reminder] = await rows<{ date: string; time: string; text: string }>("reminders", { text: "Call Anna" });
    expect(reminder).toMatchObject({ date: due, time: "09:00" });
    await poll(() => boards.card("Call Anna today").getByTestId("card-checklist").innerText()).toBe("1/2");
  });

  it("a card renamed in its dialog and then from its menu keeps the newest title, also after a reload", async () => {
    await boards.addCard("To Do", "First title");
    await boards.openCard("First title");
    await boards.taskDialog.getByTestId("task-title").fill("Dialog title");
    await boards.taskDialog.getByTestId("task-save").click();
    await boards.taskDialog.waitFor({ state: "detached" });
    await poll(async () => (await rows<Task>("tasks", { text: "Dialog title" })).length).toBe(1);

    expect(await boards.renameFromMenu("Dialog title", "Menu title")).toBe("Dialog title");
    await poll(async () => (await rows<Task>("tasks", { text: "Menu title" })).length).toBe(1);
    // Nothing older is written back once the field has gone: every write the page started has its answer.
    await corvella.app.settled();
    expect([...(await rows<Task>("tasks", { text: "Dialog title" })), ...(await rows<Task>("tasks", { text: "First title" }))]).toEqual([]);

    await corvella.app.reload();
    await corvella.app.waitForApp();
    await boards.open();
    await boards.card("Menu title").waitFor();
    expect(await boards.renameFromMenu("Menu title", "Menu title again")).toBe("Menu title");
    await poll(async () => (await rows<Task>("tasks", { text: "Menu title again" })).length).toBe(1);
  });

  it("archives a card from its dialog and restores it from the archived list", async () => {
    await boards.openCard("One");
    await boards.taskDialog.getByTestId("task-archive").click();
    await boards.card("One").waitFor({ state: "detached" });
    await corvella.app.page.getByTestId("open-archived").click();
    const row = corvella.app.page.getByTestId("archived-row").filter({ hasText: "One" });
    await row.getByTestId("archived-restore").click();
    await row.waitFor({ state: "detached" });
    await corvella.app.page.getByTestId("archived-tasks-backdrop").click({ position: { x: 5, y: 5 } });
    await boards.card("One").waitFor();
  });

  it("links a note through the panel and views it from the task dialog, which comes back when the editor closes", async () => {
    const page = corvella.app.page;
    const note = { id: "00000000-0000-4000-8000-0000000000b1", title: "Trip plan", content: "<p>Pack&nbsp;the tent</p>", user_id: LOCAL_USER_ID, position: 0 };
    await corvella.app.rows.insert("notes", [note]);
    await boards.openCard("Buy milk");
    await boards.taskDialog.getByTestId("task-link-note").click();
    const panel = page.getByTestId("link-note-panel");
    await panel.getByTestId("link-note-search").fill("TENT");
    await panel.getByTestId("link-note-row").filter({ hasText: "Trip plan" }).click();
    await panel.waitFor({ state: "detached" });
    await boards.card("Buy milk").getByTestId("card-note").waitFor();
    expect((await rows<{ linked_note_id: string }>("tasks", { text: "Buy milk" }))[0]?.linked_note_id).toBe(note.id);

    await boards.openCard("Buy milk");
    const linked = boards.taskDialog.getByTestId("task-linked-note");
    await linked.getByText("Pack the tent").waitFor();
    await linked.getByTestId("task-view-note").click();
    await page.getByTestId("note-editor-panel").waitFor();
    expect(await boards.taskDialog.count()).toBe(0);
    await page.getByTestId("note-close").click();
    await boards.taskDialog.waitFor();
    await boards.taskDialog.getByTestId("task-close").click();
    await boards.taskDialog.waitFor({ state: "detached" });
  });

  it("an imported board becomes current and the view opens on it", async () => {
    const page = corvella.app.page;
    await page.getByTestId("board-close").click();
    await boards.root.waitFor({ state: "hidden" });
    const [board] = await corvella.app.rows.insert<{ id: string }>("kanban_boards", [{ name: "Imported" }]);
    await page.evaluate((boardId) => window.dispatchEvent(new CustomEvent("corvella:board-imported", { detail: { boardId } })), board!.id);
    await boards.root.waitFor();
    await poll(() => boards.switcher.inputValue()).toBe(board!.id);
    await poll(() => boards.columnNames()).toEqual(["To Do", "In Progress", "Done"]);
    await boards.switcher.selectOption({ label: "My Board" });
    await boards.card("Buy milk").waitFor();
    await boards.deleteBoardNamed("Imported");
  });

  it("deleting a column deletes its cards with it", async () => {
    await boards.deleteColumn("Review");
    await poll(() => rows<Task>("tasks", { text: "Two" }).then((r) => r.length)).toBe(0);
    expect(await rows<Task>("tasks", { text: "One" })).toEqual([]);
    expect(JSON.parse(await corvella.app.call<string>("SearchTasks", "Two"))).toEqual([]);
  });

  it("deleting the only board is followed by a new My Board with the default columns", async () => {
    const [old] = await rows<{ id: string }>("kanban_boards");
    await boards.deleteBoard();
    await poll(async () => (await rows<{ id: string; name: string }>("kanban_boards")).map((b) => b.name)).toEqual(["My Board"]);
    expect((await rows<{ id: string }>("kanban_boards"))[0]?.id).not.toBe(old?.id);
    await poll(() => boards.columnNames()).toEqual(["To Do", "In Progress", "Done"]);
    expect(await rows<Task>("tasks")).toEqual([]);
  });

  it.each([50, 150])("drops land where they are let go at a zoom of %i, and the zoom is kept", async (zoom) => {
    const page = corvella.app.page;
    await boards.setZoom(zoom);
    expect(await page.evaluate(() => localStorage.getItem("board-zoom"))).toBe(String(zoom));
    const title = `Zoomed ${zoom}`;
    await boards.addCard("To Do", title);
    await boards.dragCard(title, boards.column("In Progress").getByTestId("card-list"));
    await poll(() => boards.cardsIn("In Progress").filter({ hasText: title }).count()).toBe(1);
    await boards.setZoom(100);
  });

  it("moves a card to the next column with the keyboard", async () => {
    const page = corvella.app.page;
    await boards.addCard("To Do", "By keys");
    const handle = boards.card("By keys").locator("xpath=..");
    await handle.focus();
    await page.keyboard.press("Space");
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("Space");
    await poll(() => boards.cardsIn("In Progress").filter({ hasText: "By keys" }).count()).toBe(1);
    const [doing] = await rows<{ id: string }>("kanban_columns", { name: "In Progress" });
    await poll(async () => (await rows<Task>("tasks", { text: "By keys" }))[0]?.column_id).toBe(doing?.id);
  });

  it("a column dragged to the front by its name renumbers every column and stays there after a reload", async () => {
    await boards.dragColumn("Done", "To Do");
    await poll(() => boards.columnNames()).toEqual(["Done", "To Do", "In Progress"]);
    // Pressing the name and moving drags; it does not also open the edit form.
    expect(await corvella.app.page.getByTestId("column-edit").count()).toBe(0);
    const stored = await rows<{ name: string; position: number }>("kanban_columns");
    const mine = stored.filter((c) => ["Done", "To Do", "In Progress"].includes(c.name)).sort((a, b) => a.position - b.position);
    expect(mine.map((c) => [c.name, c.position])).toEqual([["Done", 0], ["To Do", 1], ["In Progress", 2]]);

    await corvella.app.reload();
    await corvella.app.waitForApp();
    await boards.open();
    await poll(() => boards.columnNames()).toEqual(["Done", "To Do", "In Progress"]);
  });

  it("a column dragged at a zoom of 50 lands where it is let go", async () => {
    await boards.setZoom(50);
    await boards.dragColumn("In Progress", "Done");
    await poll(() => boards.columnNames()).toEqual(["In Progress", "Done", "To Do"]);
    await poll(async () => (await rows<{ name: string; position: number }>("kanban_columns", { name: "In Progress" }))[0]?.position).toBe(0);
    await boards.dragColumn("In Progress", "To Do");
    await poll(() => boards.columnNames()).toEqual(["Done", "To Do", "In Progress"]);
    await boards.setZoom(100);
  });

  it("the filter row narrows the cards and Clear shows the counts", async () => {
    const page = corvella.app.page;
    await page.getByTestId("filter-text").fill("zoomed");
    await poll(() => boards.cards.count()).toBe(2);
    await poll(() => page.getByTestId("filter-clear").innerText()).toBe("Clear (2/3)");
    await page.getByTestId("filter-clear").click();
    await poll(() => boards.cards.count()).toBe(3);
  });

  it("the note editor's Add task makes an open task linked to the note, and selected text makes another", async () => {
    const page = corvella.app.page;
    const dashboard = new NotesDashboard(page);
    await page.getByTestId("board-close").click();
    await boards.root.waitFor({ state: "hidden" });
    await page.evaluate(() => window.dispatchEvent(new CustomEvent("corvella:notes-refresh")));
    await dashboard.rowTitled("Trip plan").click();
    await dashboard.editor.panel.waitFor();
    await page.getByTestId("note-add-task").click();
    const popup = page.getByTestId("add-task-popup");
    await popup.getByTestId("add-task-column").selectOption({ label: "Done" });
    await popup.getByTestId("add-task-name").fill("Pack the tent");
    await popup.getByTestId("add-task-save").click();
    await popup.waitFor({ state: "detached" });
    const [task] = await rows<Task & { linked_note_id: string }>("tasks", { text: "Pack the tent" });
    expect(task).toMatchObject({ completed: false, linked_note_id: "00000000-0000-4000-8000-0000000000b1" });

    await page.evaluate(() => window.dispatchEvent(new CustomEvent("corvella:create-task-from-selection", { detail: { text: "  Buy pegs  " } })));
    await poll(async () => (await rows<Task & { linked_note_id: string }>("tasks", { text: "Buy pegs" }))[0]?.linked_note_id).toBe("00000000-0000-4000-8000-0000000000b1");
    await dashboard.editor.close();
  });

  it("a board exported to a file and imported back is a second board with the same columns, cards, checklist and linked note", async () => {
    const page = corvella.app.page;
    await boards.open();
    await boards.openCard("Pack the tent");
    await boards.taskDialog.getByTestId("checklist-add").fill("Stakes");
    await boards.taskDialog.getByTestId("checklist-add").press("Enter");
    await boards.taskDialog.getByTestId("task-save").click();
    await poll(async () => (await rows<Task>("tasks", { text: "Pack the tent" }))[0]?.checklist).toBe(JSON.stringify([{ text: "Stakes", done: false }]));
    const [original] = await rows<{ id: string }>("kanban_boards");
    const contents = await boardContents(original!.id);
    expect(contents.tasks.filter((t) => t.note === "Trip plan").length).toBeGreaterThan(0);

    await page.getByTestId("board-header").hover();
    await page.getByTestId("board-export").click();
    await poll(() => existsSync(boardFile)).toBe(true);
    expect(JSON.parse(readFileSync(boardFile, "utf8")).notes.map((n: { title: string }) => n.title)).toEqual(["Trip plan"]);

    await page.getByTestId("board-header").hover();
    await page.getByTestId("board-import").click();
    await poll(() => rows("kanban_boards").then((r) => r.length)).toBe(2);
    const copy = (await rows<{ id: string; name: string }>("kanban_boards")).find((b) => b.id !== original!.id)!;
    expect(copy.name).toBe("My Board");
    await poll(() => boards.switcher.inputValue()).toBe(copy.id);
    expect(await boardContents(copy.id)).toEqual(contents);
    // The copy links its own copy of the note, not the original.
    const linked = (await rows<{ linked_note_id: string | null; column_id: string }>("tasks")).filter((t) => t.linked_note_id !== null);
    const copyColumns = new Set((await rows<{ id: string }>("kanban_columns", { board_id: copy.id })).map((c) => c.id));
    expect(linked.filter((t) => copyColumns.has(t.column_id)).every((t) => t.linked_note_id !== "00000000-0000-4000-8000-0000000000b1")).toBe(true);

    expect(await boards.columnNames()).toEqual(contents.columns.map((c) => c.name));
    await poll(() => boards.card("Pack the tent").getByTestId("card-checklist").innerText()).toBe("0/1");
    await boards.card("Pack the tent").getByTestId("card-note").waitFor();
  });
});

/** A board as stored, by names rather than ids: its columns and its cards with their column and linked note's title. */
async function boardContents(boardId: string) {
  const columns = (await rows<{ id: string; name: string; emoji: string; position: number; wip_limit: number | null }>("kanban_columns", { board_id: boardId })).sort((a, b) => a.position - b.position);
  const names = new Map(columns.map((c) => [c.id, c.name]));
  const notes = new Map((await rows<{ id: string; title: string }>("notes")).map((n) => [n.id, n.title]));
  const tasks = (await rows<Task & { description: string | null; linked_note_id: string | null }>("tasks"))
    .filter((t) => names.has(t.column_id))
    .map((t) => ({ text: t.text, column: names.get(t.column_id), position: t.position, completed: t.completed, archived: t.is_archived, checklist: t.checklist, labels: t.labels, due: t.due_date, note: t.linked_note_id ? notes.get(t.linked_note_id) : null }))
    .sort((a, b) => `${a.column}/${a.position}/${a.text}`.localeCompare(`${b.column}/${b.position}/${b.text}`));
  return { columns: columns.map(({ name, emoji, position, wip_limit }) => ({ name, emoji, position, wip_limit })), tasks };
}
