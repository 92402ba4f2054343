import { screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import type { TableHost } from "../testing/tableHost";
import { board, BOARD, column, showBoards, task, TODO } from "./boards.fixtures";

let host: TableHost;
afterEach(() => host.uninstall());

const boardWrites = () => host.sent("DBUpdate", "kanban_boards").map(([values]) => values);
const picker = () => screen.queryByTestId("emoji-picker");

describe("the board icon", () => {
  it("toggles the emoji picker on each click and applies the emoji chosen", async () => {
    const shown = await showBoards();
    host = shown.host;
    const { user } = shown;
    const icon = screen.getByRole("button", { name: "Change board icon" });
    await user.click(icon);
    expect(picker()).not.toBeNull();
    expect(within(picker()!).queryByText("Remove icon")).toBeNull();
    await user.click(icon);
    expect(picker()).toBeNull();
    await user.click(icon);
    await user.click(within(picker()!).getByRole("tab", { name: "Food" }));
    await user.click(within(picker()!).getByRole("button", { name: "🍕" }));
    expect(picker()).toBeNull();
    await waitFor(() => expect(icon.textContent).toBe("🍕"));
    expect(boardWrites()).toEqual([{ icon: "🍕" }]);
  });

  it("offers Remove icon when the board has one, and a press outside closes the picker", async () => {
    const shown = await showBoards({ boards: [board({ icon: "🚀" })] });
    host = shown.host;
    const { user } = shown;
    await user.click(screen.getByRole("button", { name: "Change board icon" }));
    await user.click(screen.getByTestId("filter-text"));
    expect(picker()).toBeNull();
    await user.click(screen.getByRole("button", { name: "Change board icon" }));
    await user.click(within(picker()!).getByRole("button", { name: /Remove icon/ }));
    expect(picker()).toBeNull();
    await waitFor(() => expect(boardWrites()).toEqual([{ icon: null }]));
  });
});

describe("creating and renaming boards", () => {
  it("creates a board from the switcher's last entry, ignoring a blank name, and makes it current", async () => {
    const shown = await showBoards({ tasks: [task("On the old board")] });
    host = shown.host;
    const { user } = shown;
    await user.selectOptions(screen.getByTestId("board-switcher"), "+ New Board");
    const dialog = await screen.findByRole("dialog", { name: "Create New Board" });
    const name = within(dialog).getByPlaceholderText("Enter board name...");
    await user.type(name, "   {Enter}");
    expect(host.sent("DBInsert", "kanban_boards")).toEqual([]);
    await user.type(name, "Home  {Enter}");
    expect(screen.queryByRole("dialog", { name: "Create New Board" })).toBeNull();
    await waitFor(() => expect((screen.getByTestId("board-switcher") as HTMLSelectElement).selectedOptions[0]?.textContent).toBe("Home"));
    expect(host.sent("DBInsert", "kanban_boards")).toEqual([[expect.objectContaining({ name: "Home" })]]);
    // The new board gets the three default columns and none of the old board's cards.
    await waitFor(() => expect(screen.getAllByTestId("column-name").map((c) => c.textContent)).toEqual(["To Do", "In Progress", "Done"]));
    await waitFor(() => expect(host.sent("DBSelect", "tasks")).toHaveLength(2));
    expect(screen.queryByText("On the old board")).toBeNull();
  });

  it("leaves the current board when the create dialog is cancelled with Escape", async () => {
    const shown = await showBoards();
    host = shown.host;
    const { user } = shown;
    await user.selectOptions(screen.getByTestId("board-switcher"), "+ New Board");
    await screen.findByRole("dialog", { name: "Create New Board" });
    await user.keyboard("{Escape}");
    expect(screen.queryByRole("dialog")).toBeNull();
    expect((screen.getByTestId("board-switcher") as HTMLSelectElement).value).toBe(BOARD);
  });

  it.each([
    ["Enter stores the trimmed name", "{Control>}a{/Control}  Plans  {Enter}", [{ name: "Plans" }], "Plans"],
    ["a blank name changes nothing", "{Control>}a{/Control}{Backspace}{Enter}", [], "Work"],
    ["Escape changes nothing", "{Control>}a{/Control}Plans{Escape}", [], "Work"],
  ])("renaming: %s", async (_, typing, writes, shownName) => {
    const shown = await showBoards();
    host = shown.host;
    const { user } = shown;
    await user.click(screen.getByRole("button", { name: "Rename board" }));
    expect((screen.getByTestId("board-rename") as HTMLInputElement).value).toBe("Work");
    await user.keyboard(typing);
    await waitFor(() => expect(screen.queryByTestId("board-rename")).toBeNull());
    expect(boardWrites()).toEqual(writes);
    await waitFor(() => expect((screen.getByTestId("board-switcher") as HTMLSelectElement).selectedOptions[0]?.textContent).toBe(shownName));
  });
});

describe("switching boards", () => {
  it("never lets the old board's slow answer replace the new board's cards", async () => {
    const OTHER = "00000000-0000-4000-9000-000000000002";
    const OTHER_COLUMN = "00000000-0000-4000-9000-000000000021";
    let held = { release() {} };
    const shown = await showBoards({
      boards: [board(), board({ id: OTHER, name: "Home", created_at: "2026-01-02T00:00:00Z" })],
      columns: [column(TODO, "To Do", 0), column(OTHER_COLUMN, "Errands", 0, { board_id: OTHER })],
      tasks: [task("Work card"), task("Home card", OTHER_COLUMN)],
      // The first board's cards answer only after the switch has drawn the other board's.
      prepare: (h) => (held = h.hold((op, table, args) => op === "DBSelect" && table === "tasks" && String(args[0]).includes(TODO))),
    });
    host = shown.host;
    const { user } = shown;
    await user.selectOptions(screen.getByTestId("board-switcher"), "Home");
    await screen.findByText("Home card");
    held.release();
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(screen.getAllByTestId("card-title").map((t) => t.textContent)).toEqual(["Home card"]);
  });
});
