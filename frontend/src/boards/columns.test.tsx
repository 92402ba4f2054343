import { screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import type { TableHost } from "../testing/tableHost";
import { column, columnNamed, DOING, DONE, showBoards, task, TODO } from "./boards.fixtures";

let host: TableHost;
afterEach(() => host.uninstall());

const columnWrites = () => host.sent("DBUpdate", "kanban_columns").map(([values]) => values);

describe("the column edit form", () => {
  // The stored emoji of "To Do" is empty: it shows as 📝 and stays empty unless one is chosen.
  it.each([
    ["saving unchanged", "{Enter}", [], "To Do"],
    ["a new name", "{Control>}a{/Control}Later{Enter}", [{ name: "Later", emoji: "", wip_limit: null }], "Later"],
    ["a limit of 007", "{Tab}007{Enter}", [{ name: "To Do", emoji: "", wip_limit: 7 }], "To Do"],
    ["a limit of 0 with an unchanged name", "{Tab}0{Enter}", [], "To Do"],
    ["a blank name", "{Control>}a{/Control}{Backspace}{Enter}", [], "To Do"],
    ["Escape after typing", "{Control>}a{/Control}Later{Escape}", [], "To Do"],
  ])("%s", async (_, typing, writes, shownName) => {
    const shown = await showBoards({ columns: [column(TODO, "To Do", 0, { emoji: "" }), column(DONE, "Done", 1)] });
    host = shown.host;
    const { user } = shown;
    await user.click(within(columnNamed("To Do")).getByTestId("column-name"));
    const edit = screen.getByTestId("column-edit");
    expect(within(edit).getByRole("button", { name: "Column emoji" }).textContent).toBe("📝");
    expect(within(edit).getByTestId("column-name-field")).toBe(document.activeElement);
    await user.keyboard(typing);
    await waitFor(() => expect(screen.queryByTestId("column-edit")).toBeNull());
    expect(columnWrites()).toEqual(writes);
    expect(screen.getAllByTestId("column-name")[0]?.textContent).toBe(shownName);
  });

  it("keeps a chosen emoji pending until saved, and Escape drops it", async () => {
    const shown = await showBoards();
    host = shown.host;
    const { user } = shown;
    await user.click(within(columnNamed("In Progress")).getByTestId("column-emoji"));
    await user.click(screen.getByRole("button", { name: "Column emoji" }));
    await user.click(within(screen.getByTestId("emoji-picker")).getByRole("button", { name: "🚀" }));
    expect(screen.queryByTestId("emoji-picker")).toBeNull();
    expect(screen.getByRole("button", { name: "Column emoji" }).textContent).toBe("🚀");
    await user.keyboard("{Escape}");
    expect(within(columnNamed("In Progress")).getByTestId("column-emoji").textContent).toBe("⚙️");
    expect(columnWrites()).toEqual([]);
  });

  it("is entered by Enter on the focused header as well as by a click", async () => {
    const shown = await showBoards();
    host = shown.host;
    const { user } = shown;
    within(columnNamed("Done")).getByTestId("column-header").focus();
    await user.keyboard("{Enter}");
    expect(within(columnNamed("Done")).getByTestId("column-name-field")).toBe(document.activeElement);
  });
});

describe("archiving a column's completed cards", () => {
  it("archives every completed card of that column, also those the filter hides, and no other", async () => {
    const shown = await showBoards({
      tasks: [task("Shipped", DONE), task("Released", DONE), task("Open in Done", DONE, { completed: false }), task("Ticked elsewhere", DOING, { completed: true })],
    });
    host = shown.host;
    const { user } = shown;
    await user.type(screen.getByTestId("filter-text"), "shipped");
    await user.click(within(columnNamed("Done")).getByRole("button", { name: "Archive completed tasks" }));
    await waitFor(() => expect(host.sent("DBUpdate", "tasks")).toHaveLength(2));
    const archived = (host.tables.tasks ?? []).filter((t) => t.is_archived).map((t) => t.text);
    expect(archived).toEqual(["Shipped", "Released"]);
    await user.click(screen.getByTestId("filter-clear"));
    expect(within(columnNamed("Done")).getAllByTestId("card-title").map((t) => t.textContent)).toEqual(["Open in Done"]);
    expect(within(columnNamed("Done")).queryByRole("button", { name: "Archive completed tasks" })).toBeNull();
  });
});
