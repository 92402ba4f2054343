import { describe, expect, it } from "vitest";
import { dueChip } from "./chipRules";
import { checklistText, isOverdue, localDate, parseChecklist, parseLabels, taskChangeError } from "./taskFields";

describe("stored lists", () => {
  it.each([
    ["not json", "{oops"],
    ["an object", '{"name":"x","color":"#f97316"}'],
    ["a number", "7"],
    ["null", null],
    ["empty text", ""],
  ])("labels stored as %s read as none", (_, stored) => expect(parseLabels(stored)).toEqual([]));

  it("keeps the good labels of a list", () => {
    expect(parseLabels('[{"name":"a","color":"#22c55e"}, 3, {"name":1}]')).toEqual([{ name: "a", color: "#22c55e" }]);
  });

  it("an emptied checklist is stored as null, a filled one with its keys in order", () => {
    expect(checklistText([])).toBeNull();
    expect(checklistText([{ done: true, text: "x" }])).toBe('[{"text":"x","done":true}]');
    expect(parseChecklist('[{"text":"x","done":true}]')).toEqual([{ text: "x", done: true }]);
  });
});

describe("the limits a task write keeps", () => {
  it.each([
    [{ text: "x".repeat(500) }, null],
    [{ text: "x".repeat(501) }, "text"],
    [{ text: "   " }, "text"],
    [{ description: "x".repeat(5000) }, null],
    [{ description: "x".repeat(5001) }, "description"],
    [{ checklist: "x".repeat(20000) }, null],
    [{ checklist: "x".repeat(20001) }, "checklist"],
    [{ labels: "x".repeat(4000) }, null],
    [{ labels: "x".repeat(4001) }, "labels"],
    [{ due_date: "2026-1-5" }, "due_date"],
    [{ due_date: null }, null],
    [{ position: -1 }, "position"],
    [{ position: 1.5 }, "position"],
    [{ column_id: "not-a-uuid" }, "column_id"],
    [{ linked_note_id: null }, null],
  ])("%j → %j", (changes, problem) => expect(taskChangeError(changes)).toBe(problem));
});

describe("due dates on local days", () => {
  const today = localDate(new Date(2026, 2, 10, 0, 30));
  it("today is the local calendar date, even just after midnight", () => expect(today).toBe("2026-03-10"));

  it.each([
    { due: "2026-03-09", completed: false, overdue: true, colour: "#ef4444" },
    { due: "2026-03-09", completed: true, overdue: true, colour: "#9ca3af" },
    { due: "2026-03-10", completed: false, overdue: false, colour: "#FF9500" },
    { due: "2026-03-11", completed: false, overdue: false, colour: "#9ca3af" },
  ])("due $due, completed $completed", ({ due, completed, overdue, colour }) => {
    expect(isOverdue(due, today)).toBe(overdue);
    expect(dueChip({ dueDate: due, isCompleted: completed }, today)?.colour).toBe(colour);
  });

  it("reads Today for today", () => expect(dueChip({ dueDate: today, isCompleted: false }, today)?.text).toBe("Today"));
});
