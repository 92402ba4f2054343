import { afterEach, describe, expect, it } from "vitest";
import { installFakeHost, type FakeHost } from "../testing/fakeHost";
import { removeBoard, removeColumn } from "./boardStore";
import { writeTaskChanges } from "./taskStore";

let fake: FakeHost | undefined;
afterEach(() => fake?.uninstall());

const B = "00000000-0000-4000-8000-0000000000b0";
const C1 = "00000000-0000-4000-8000-0000000000c1";
const C2 = "00000000-0000-4000-8000-0000000000c2";

/** The steps of every batch sent, as [op, table, filters]. */
function batches(failWith?: string) {
  fake = installFakeHost({
    DBSelect: () => JSON.stringify([{ id: C1 }, { id: C2 }]),
    DBBatch: (steps) => {
      if (failWith) throw new Error(failWith);
      return JSON.stringify((JSON.parse(steps as string) as unknown[]).map(() => []));
    },
  });
  return () =>
    fake!.calls
      .filter((c) => c.op === "DBBatch")
      .map((c) => (JSON.parse(c.args[0] as string) as { op: string; table: string; options?: { filters: unknown[] }; values?: unknown }[]).map((s) => [s.op, s.table, s.options?.filters ?? null, s.values ?? null]));
}

describe("writes that belong together go as one batch", () => {
  it("a column is deleted with its cards", async () => {
    const sent = batches();
    expect(await removeColumn(C1)).toBe(true);
    expect(sent()).toEqual([
      [
        ["delete", "tasks", [{ column: "column_id", op: "eq", value: C1 }], null],
        ["delete", "kanban_columns", [{ column: "id", op: "eq", value: C1 }], null],
      ],
    ]);
  });

  it("a board is deleted with its columns and every card in them", async () => {
    const sent = batches();
    expect(await removeBoard(B)).toBe(true);
    expect(sent()).toEqual([
      [
        ["delete", "tasks", [{ column: "column_id", op: "in", value: [C1, C2] }], null],
        ["delete", "kanban_columns", [{ column: "board_id", op: "eq", value: B }], null],
        ["delete", "kanban_boards", [{ column: "id", op: "eq", value: B }], null],
      ],
    ]);
  });

  it("one move's positions are one batch", async () => {
    const sent = batches();
    expect(await writeTaskChanges([{ id: C1, changes: { position: 0 } }, { id: C2, changes: { position: 1, completed: true } }])).toBe(true);
    expect(sent().map((steps) => steps.map(([op, , , values]) => [op, values]))).toEqual([[["update", { position: 0 }], ["update", { position: 1, completed: true }]]]);
  });

  it("a refused batch reports failure", async () => {
    batches("update tasks: database is locked");
    expect(await removeColumn(C1)).toBe(false);
  });
});
