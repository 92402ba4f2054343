import { afterEach, describe, expect, it } from "vitest";
import { installFakeHost, type FakeHost } from "../testing/fakeHost";
import { reminderPreset, saveNoteTask } from "./addTaskRules";
import { createTaskFromSelection } from "./taskFromSelection";

const COLUMN = "00000000-0000-4000-8000-00000000c0de";
const NOTE = "00000000-0000-4000-8000-000000000a7e";

let fake: FakeHost | undefined;
afterEach(() => fake?.uninstall());

/** A host whose selects answer `rows` and whose inserts store and echo what they were sent. */
function host(rows: Record<string, unknown[]>) {
  const inserted: Record<string, Record<string, unknown>[]> = {};
  fake = installFakeHost({
    DBSelect: (table) => JSON.stringify(rows[table as string] ?? []),
    DBInsert: (table, json) => {
      const list = [JSON.parse(json as string)].flat() as Record<string, unknown>[];
      (inserted[table as string] ??= []).push(...list);
      return JSON.stringify(list.map((r) => ({ id: COLUMN, ...r })));
    },
  });
  return inserted;
}

describe("a task from selected text", () => {
  it("takes the first 500 characters into the first column at position 0, linked to the open note", async () => {
    const inserted = host({ kanban_columns: [{ id: COLUMN }] });
    expect(await createTaskFromSelection(`  ${"x".repeat(800)}  `, NOTE)).toBe("created");
    expect(inserted.tasks).toEqual([expect.objectContaining({ text: "x".repeat(500), column_id: COLUMN, position: 0, completed: false, linked_note_id: NOTE })]);
  });

  it.each([
    { text: "   ", rows: { kanban_columns: [{ id: COLUMN }] }, outcome: "blank" },
    { text: "plan", rows: {}, outcome: "no-column" },
  ])("$outcome writes nothing", async ({ text, rows, outcome }) => {
    const inserted = host(rows);
    expect(await createTaskFromSelection(text, null)).toBe(outcome);
    expect(inserted.tasks).toBeUndefined();
  });

  it("a note not stored yet links nothing", async () => {
    const inserted = host({ kanban_columns: [{ id: COLUMN }] });
    await createTaskFromSelection("plan", "temp-123");
    expect(inserted.tasks?.[0]?.linked_note_id).toBeNull();
  });
});

describe("the add-task popup of the note editor", () => {
  it("adds an open task after the column's tasks (archived ones counted), even in Done, with a reminder", async () => {
    const inserted = host({ tasks: [{ id: "a" }, { id: "b" }] });
    const toast = await saveNoteTask({ text: " Ship it ", columnId: COLUMN, noteId: NOTE, reminder: { date: "2031-02-03", time: "14:30" } });
    expect(toast).toBe("Task added with reminder");
    expect(inserted.tasks).toEqual([expect.objectContaining({ text: "Ship it", completed: false, position: 2, column_id: COLUMN, linked_note_id: NOTE })]);
    expect(inserted.reminders).toEqual([expect.objectContaining({ text: "Ship it", date: "2031-02-03", time: "14:30", completed: false })]);
  });

  it("refuses a bad reminder with its message, after the task", async () => {
    host({});
    await expect(saveNoteTask({ text: "x", columnId: COLUMN, noteId: null, reminder: { date: "2031-02-03", time: "25:00" } })).rejects.toThrow("Invalid reminder data");
  });

  it("presets the reminder 15 minutes ahead in local time", () => {
    expect(reminderPreset(new Date(2026, 11, 31, 23, 50))).toEqual({ date: "2027-01-01", time: "00:05" });
  });
});
