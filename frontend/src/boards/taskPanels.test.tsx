import { render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it } from "vitest";
import { LOCAL_USER_ID } from "../data";
import { installTableHost, type TableHost } from "../testing/tableHost";
import { AddTaskPopup } from "./AddTaskPopup";
import { board, cardNamed, note, showBoards, task, threeColumns, TODO } from "./boards.fixtures";
import { localDate, shortDate } from "./taskFields";

let host: TableHost;
afterEach(() => host.uninstall());

describe("the label editor", () => {
  it("adds a label in the colour chosen and starts the next one from the first colour", async () => {
    const shown = await showBoards({ tasks: [task("Plan")] });
    host = shown.host;
    const { user } = shown;
    await user.click(screen.getByTestId("card-title"));
    const labels = await screen.findByTestId("task-labels");
    await user.click(within(labels).getByTestId("label-add"));
    expect(within(labels).getByRole("button", { name: "Colour #f97316" }).getAttribute("aria-pressed")).toBe("true");
    await user.click(within(labels).getByRole("button", { name: "Colour #3b82f6" }));
    await user.type(within(labels).getByTestId("label-name"), "  Urgent {Enter}");
    expect(within(labels).queryByTestId("label-name")).toBeNull();
    await user.click(within(labels).getByTestId("label-add"));
    const pressed = within(labels).getAllByRole("button", { pressed: true });
    expect(pressed.map((b) => b.getAttribute("aria-label"))).toEqual(["Colour #f97316"]);
    await user.keyboard("{Escape}");
    expect(within(labels).queryByTestId("label-name")).toBeNull();
    await user.click(screen.getByTestId("task-save"));
    await waitFor(() => expect(host.tables.tasks?.[0]?.labels).toBe(JSON.stringify([{ name: "Urgent", color: "#3b82f6" }])));
  });
});

describe("the due date in the task dialog", () => {
  // WebKit draws an empty date field with today's date: an undated task must not show one.
  it("shows a task without a due date as having none, and stores the date chosen after Set due date", async () => {
    const shown = await showBoards({ tasks: [task("Plan")] });
    host = shown.host;
    const { user } = shown;
    await user.click(screen.getByTestId("card-title"));
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).getByTestId("task-no-due").textContent).toBe("No due date");
    expect(within(dialog).queryByTestId("task-due")).toBeNull();

    await user.click(within(dialog).getByRole("button", { name: "Set due date" }));
    const field = within(dialog).getByTestId("task-due");
    expect(document.activeElement).toBe(field);
    await user.type(field, "2031-05-04");
    await user.click(within(dialog).getByRole("button", { name: "Clear" }));
    expect(within(dialog).getByTestId("task-no-due")).toBeTruthy();
    await user.click(within(dialog).getByRole("button", { name: "Set due date" }));
    await user.type(within(dialog).getByTestId("task-due"), "2031-05-04");
    await user.click(screen.getByTestId("task-save"));
    await waitFor(() => expect(host.tables.tasks?.[0]?.due_date).toBe("2031-05-04"));
  });

  it("shows a stored due date in the field, and leaving the emptied field shows none again", async () => {
    const shown = await showBoards({ tasks: [task("Plan", TODO, { due_date: "2031-05-04" })] });
    host = shown.host;
    const { user } = shown;
    await user.click(screen.getByTestId("card-title"));
    const dialog = await screen.findByRole("dialog");
    expect((within(dialog).getByTestId("task-due") as HTMLInputElement).value).toBe("2031-05-04");
    expect(within(dialog).queryByTestId("task-no-due")).toBeNull();
    await user.click(within(dialog).getByRole("button", { name: "Clear" }));
    await user.click(within(dialog).getByRole("button", { name: "Set due date" }));
    await user.tab();
    expect(within(dialog).getByTestId("task-no-due")).toBeTruthy();
  });
});

describe("the archived-tasks dialog", () => {
  it("shows due dates as month and day, closes by its button and brings back a card restored just before", async () => {
    const today = localDate();
    const shown = await showBoards({ tasks: [task("Filed", TODO, { is_archived: true, due_date: today, description: "Old notes" })] });
    host = shown.host;
    const { user } = shown;
    await user.click(screen.getByTestId("open-archived"));
    const dialog = await screen.findByRole("dialog", { name: "Archived tasks" });
    const row = await within(dialog).findByTestId("archived-row");
    expect(within(row).getByTestId("card-due").textContent).toBe(shortDate(today));
    expect(within(dialog).getByRole("heading").textContent).toBe("Archived tasks · 1");
    // The restore is still being stored when the dialog closes.
    const held = host.hold((op, table) => op === "DBUpdate" && table === "tasks");
    await user.click(within(row).getByRole("button", { name: "Restore to board" }));
    expect(within(dialog).getByText("No archived tasks")).toBeTruthy();
    await user.click(within(dialog).getByRole("button", { name: "Close" }));
    expect(screen.queryByRole("dialog", { name: "Archived tasks" })).toBeNull();
    held.release();
    await waitFor(() => expect(cardNamed("Filed")).toBeTruthy());
    expect(host.tables.tasks?.[0]).toMatchObject({ is_archived: false, completed: false });
  });
});

describe("the link-note panel", () => {
  const noteId = (letter: string) => `00000000-0000-4000-a000-00000000000${letter}`;
  // Pinned first; "custom" breaks equal positions in favour of the newer note.
  const notes = [
    note(noteId("a"), "Beta", { position: 1, created_at: "2026-01-03T00:00:00Z" }),
    note(noteId("b"), "alpha", { position: 0, created_at: "2026-01-01T00:00:00Z" }),
    note(noteId("c"), "Gamma", { position: 0, created_at: "2026-01-02T00:00:00Z" }),
    note(noteId("d"), "Pinned", { position: 5, created_at: "2026-01-04T00:00:00Z", pinned: true }),
    note(noteId("e"), "Trashed", { is_deleted: 1 }),
  ];
  it.each([
    ["none stored", ["Pinned", "Gamma", "alpha", "Beta"]],
    ["custom", ["Pinned", "Gamma", "alpha", "Beta"]],
    ["date", ["Pinned", "Beta", "Gamma", "alpha"]],
    ["name", ["Pinned", "alpha", "Beta", "Gamma"]],
  ])("lists the notes as the notes list does, sort mode: %s", async (sortMode, order) => {
    const shown = await showBoards({ tasks: [task("Plan")], notes, sortMode: sortMode === "none stored" ? undefined : sortMode });
    host = shown.host;
    const { user } = shown;
    await user.pointer({ keys: "[MouseRight]", target: cardNamed("Plan") });
    await user.click(within(await screen.findByTestId("card-menu")).getByRole("menuitem", { name: "Link note" }));
    const panel = await screen.findByTestId("link-note-panel");
    await waitFor(() => expect(within(panel).getAllByTestId("link-note-row")).toHaveLength(4));
    expect(within(panel).getAllByTestId("link-note-row").map((r) => r.children[1]?.textContent)).toEqual(order);
  });

  it("closes when asked again for the same card, and links the note clicked", async () => {
    const shown = await showBoards({ tasks: [task("Plan")], notes });
    host = shown.host;
    const { user } = shown;
    const askForPanel = async () => {
      await user.pointer({ keys: "[MouseRight]", target: cardNamed("Plan") });
      await user.click(within(await screen.findByTestId("card-menu")).getByRole("menuitem", { name: /note/ }));
    };
    await askForPanel();
    await screen.findByTestId("link-note-panel");
    await askForPanel();
    expect(screen.queryByTestId("link-note-panel")).toBeNull();
    await askForPanel();
    const panel = await screen.findByTestId("link-note-panel");
    await user.type(within(panel).getByTestId("link-note-search"), "gam");
    await user.click(within(panel).getByTestId("link-note-row"));
    await waitFor(() => expect(screen.queryByTestId("link-note-panel")).toBeNull());
    expect(host.tables.tasks?.[0]?.linked_note_id).toBe(noteId("c"));
    expect(within(cardNamed("Plan")).getByText("Note linked")).toBeTruthy();
  });
});

describe("the note editor's add-task popup", () => {
  it("adds one task however often Enter is pressed while the save runs", async () => {
    host = installTableHost({ kanban_boards: [board()], kanban_columns: threeColumns(), tasks: [] });
    const held = host.hold((op, table) => op === "DBInsert" && table === "tasks");
    const user = userEvent.setup({ delay: null });
    let closed = 0;
    render(<AddTaskPopup noteId={null} onClose={() => closed++} />);
    await waitFor(() => expect((screen.getByTestId("add-task-column") as HTMLSelectElement).value).toBe(TODO));
    await user.type(screen.getByTestId("add-task-name"), "From the note{Enter}{Enter}{Enter}");
    expect(screen.getByTestId("add-task-save").textContent).toBe("Saving...");
    held.release();
    await waitFor(() => expect(closed).toBe(1));
    expect(host.tables.tasks).toEqual([expect.objectContaining({ text: "From the note", column_id: TODO, completed: false, user_id: LOCAL_USER_ID })]);
  });
});
