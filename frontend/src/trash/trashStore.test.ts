import { afterEach, describe, expect, it } from "vitest";
import { installFakeHost, type FakeHost } from "../testing/fakeHost";
import { deleteForever, loadTrash } from "./trashStore";

let fake: FakeHost | undefined;
afterEach(() => {
  fake?.uninstall();
  fake = undefined;
});

const where = (column: string, value: unknown) => ({ filters: [{ column, op: "eq", value }], order: [], limit: 0 });

describe("the trash's store calls", () => {
  it("deletes a note forever together with its versions, in one batch", async () => {
    fake = installFakeHost({ DBBatch: () => "[[],[]]" });
    await deleteForever("n1");
    expect(fake.calls).toEqual([
      {
        op: "DBBatch",
        args: [
          JSON.stringify([
            { op: "delete", table: "note_versions", options: where("note_id", "n1") },
            { op: "delete", table: "notes", options: where("id", "n1") },
          ]),
        ],
      },
    ]);
  });

  it("lists trashed notes newest first, and nothing when the store cannot be read", async () => {
    fake = installFakeHost({ DBSelect: () => '[{"id":"a","title":"A","deleted_at":"2026-12-14T10:00:00Z","content":"x"}]' });
    expect(await loadTrash()).toEqual([{ id: "a", title: "A", deleted_at: "2026-12-14T10:00:00Z" }]);
    expect(JSON.parse(String(fake.calls[0]!.args[1]))).toMatchObject({
      filters: [{ column: "is_deleted", op: "eq", value: true }],
      order: [{ column: "deleted_at", ascending: false }],
    });
    fake.uninstall();
    fake = installFakeHost({
      DBSelect: () => {
        throw new Error("select notes: disk I/O error");
      },
    });
    expect(await loadTrash()).toEqual([]);
  });
});
