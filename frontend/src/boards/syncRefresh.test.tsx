import { act, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import type { TableHost, TableRow } from "../testing/tableHost";
// eslint-disable-next-line no-restricted-imports -- the test plays a host event through the shell's own route
import { hostEventRoutes } from "../shell/hostEventRoutes";
import { board, BOARD, column, columnNamed, DOING, showBoards, task, threeColumns, TODO } from "./boards.fixtures";

let host: TableHost;
// Typed rows go into the host's plain records.
const asRows = (rows: readonly object[]) => rows as TableRow[];
afterEach(() => host.uninstall());

describe("the open board after another machine's changes arrive", () => {
  it("shows the cards and columns as they now stand", async () => {
    const shown = await showBoards({ tasks: [task("Pack")] });
    host = shown.host;
    // What a sync pass writes: a card added, one renamed, a column renamed.
    host.tables.tasks = asRows([{ ...host.tables.tasks![0], text: "Pack the bags" }, task("Book the train", DOING, { id: "remote-card" })]);
    host.tables.kanban_columns = asRows(threeColumns().map((c) => (c.id === TODO ? column(TODO, "Later", 0) : c)));

    await act(async () => hostEventRoutes["sync-applied"]!({ changes: 3 }));

    expect(await within(await screen.findByRole("region", { name: "Later" })).findByText("Pack the bags")).toBeTruthy();
    expect(within(columnNamed("In Progress")).getByText("Book the train")).toBeTruthy();
    expect(screen.queryByRole("region", { name: "To Do" })).toBeNull();
  });

  it("moves to the board that arrived when the one it showed is gone, and makes no columns for the gone one", async () => {
    // A computer joining a folder leaves its untouched "My Board" behind; the other machine's board arrives.
    const seeded = "00000000-0000-4000-9000-000000000099";
    const seededColumns = threeColumns().map((c) => ({ ...c, id: `${c.id}-seeded`, board_id: seeded, is_default: true }));
    const shown = await showBoards({ boards: [board({ id: seeded, name: "My Board" })], columns: seededColumns });
    host = shown.host;
    host.tables.kanban_boards = asRows([board({ name: "Shared plans" })]);
    host.tables.kanban_columns = asRows(threeColumns().map((c) => (c.id === TODO ? column(TODO, "Ideas", 0) : c)));

    await act(async () => hostEventRoutes["sync-applied"]!({ changes: 4 }));

    expect(await screen.findByRole("region", { name: "Ideas" })).toBeTruthy();
    expect((screen.getByTestId("board-switcher") as HTMLSelectElement).value).toBe(BOARD);
    expect(host.tables.kanban_columns!.filter((c) => c.board_id === seeded)).toEqual([]);
  });
});
