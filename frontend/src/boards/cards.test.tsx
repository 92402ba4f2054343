import { act, screen, waitFor, within } from "@testing-library/react";
import type { UserEvent } from "@testing-library/user-event";
import { afterEach, describe, expect, it } from "vitest";
import type { TableHost } from "../testing/tableHost";
import { cardNamed, columnNamed, DONE, showBoards, task } from "./boards.fixtures";

let host: TableHost;
afterEach(() => host.uninstall());

const titles = () => (host.tables.tasks ?? []).map((t) => t.text);
const renames = () => host.sent("DBUpdate", "tasks").flatMap(([values]) => ("text" in (values as object) ? [values] : []));

async function rightClick(user: UserEvent, text: string) {
  await user.pointer({ keys: "[MouseRight]", target: cardNamed(text) });
  return screen.findByTestId("card-menu");
}

async function renameFromMenu(user: UserEvent, text: string) {
  await user.click(within(await rightClick(user, text)).getByRole("menuitem", { name: "Rename" }));
  return screen.findByTestId("card-rename") as Promise<HTMLInputElement>;
}

describe("a card's menu and rename", () => {
  it("starts the menu's rename from the title a dialog rename left", async () => {
    const shown = await showBoards({ tasks: [task("First")] });
    host = shown.host;
    const { user } = shown;
    await user.click(screen.getByTestId("card-title"));
    const title = await screen.findByTestId("task-title");
    await user.clear(title);
    await user.type(title, "Second");
    await user.click(screen.getByTestId("task-save"));
    await waitFor(() => expect(titles()).toEqual(["Second"]));

    const field = await renameFromMenu(user, "Second");
    expect(field.value).toBe("Second");
    await user.type(field, " draft{Enter}");
    await waitFor(() => expect(titles()).toEqual(["Second draft"]));
    // Enter ends the field once: the blur that follows writes nothing more.
    expect(renames()).toEqual([{ text: "Second" }, { text: "Second draft" }]);
  });

  it("forgets the half-typed text of a rename left by Escape", async () => {
    const shown = await showBoards({ tasks: [task("First")] });
    host = shown.host;
    const { user } = shown;
    await user.type(await renameFromMenu(user, "First"), " half");
    await user.keyboard("{Escape}");
    expect(screen.queryByTestId("card-rename")).toBeNull();
    expect((await renameFromMenu(user, "First")).value).toBe("First");
    expect(renames()).toEqual([]);
  });

  it.each([
    ["leaving the field with text renames it", " later", "{Tab}", ["First later"]],
    ["leaving a blank field keeps the title", "{Control>}a{/Control}{Backspace}", "{Tab}", ["First"]],
    ["Enter with blank text keeps the title", "{Control>}a{/Control}{Backspace}", "{Enter}", ["First"]],
  ])("%s", async (_, typing, ending, expected) => {
    const shown = await showBoards({ tasks: [task("First")] });
    host = shown.host;
    const { user } = shown;
    await user.type(await renameFromMenu(user, "First"), typing);
    await user.keyboard(ending);
    await waitFor(() => expect(screen.queryByTestId("card-rename")).toBeNull());
    expect(titles()).toEqual(expected);
  });

  it("opens the menu of another card right-clicked while one is open", async () => {
    const shown = await showBoards({ tasks: [task("Alpha"), task("Beta")] });
    host = shown.host;
    const { user } = shown;
    expect((await rightClick(user, "Alpha")).textContent).toContain("Alpha");
    // The menu listens only once the opening click has passed.
    await act(() => new Promise((resolve) => setTimeout(resolve)));
    const menu = await rightClick(user, "Beta");
    expect(within(menu).getByRole("paragraph").textContent).toBe("Beta");
    expect(screen.getAllByTestId("card-menu")).toHaveLength(1);
    await user.click(within(menu).getByRole("menuitem", { name: "Delete" }));
    await waitFor(() => expect(titles()).toEqual(["Alpha"]));
  });
});

describe("deleting while Ctrl is held", () => {
  it("shows a delete button on every card only while Ctrl is down, deleting at once", async () => {
    const shown = await showBoards({ tasks: [task("Alpha"), task("Beta"), task("Shipped", DONE)] });
    host = shown.host;
    const { user } = shown;
    expect(screen.queryAllByTestId("card-delete")).toHaveLength(0);
    await user.keyboard("{Control>}");
    expect(screen.getAllByTestId("card-delete")).toHaveLength(3);
    await user.click(within(cardNamed("Beta")).getByRole("button", { name: "Delete task" }));
    await waitFor(() => expect(titles()).toEqual(["Alpha", "Shipped"]));
    expect(screen.queryByRole("dialog")).toBeNull();
    await user.keyboard("{/Control}");
    expect(screen.queryAllByTestId("card-delete")).toHaveLength(0);
  });
});

describe("the add-card field", () => {
  it("stays open and empty after Enter, adds what is left on leaving, and Escape adds nothing", async () => {
    const shown = await showBoards();
    host = shown.host;
    const { user } = shown;
    const column = columnNamed("To Do");
    await user.click(within(column).getByTestId("add-card"));
    await user.type(within(column).getByTestId("add-card-field"), "  One  {Enter}");
    const field = within(column).getByTestId("add-card-field");
    expect(field).toBe(document.activeElement);
    expect((field as HTMLInputElement).value).toBe("");
    await user.type(field, "Two");
    await user.click(screen.getByTestId("filter-text"));
    await waitFor(() => expect(titles()).toEqual(["One", "Two"]));
    expect(within(column).queryByTestId("add-card-field")).toBeNull();

    await user.click(within(column).getByTestId("add-card"));
    await user.type(within(column).getByTestId("add-card-field"), "Three{Escape}");
    expect(within(column).queryByTestId("add-card-field")).toBeNull();
    expect(titles()).toEqual(["One", "Two"]);
    expect(within(column).getAllByTestId("card-title").map((t) => t.textContent)).toEqual(["One", "Two"]);
  });
});
