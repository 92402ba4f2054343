import { describe, expect, it } from "vitest";
import { LOCAL_USER_ID } from "../../data";
import { validateNote, type NoteFieldsToCheck } from "./noteRules";

const ok: NoteFieldsToCheck = {
  id: "3f2b8c1e-9a4d-4e6f-8b1a-2c3d4e5f6a7b",
  title: "Groceries",
  content: "milk",
  user_id: LOCAL_USER_ID,
  folder_id: null,
  position: 3,
  created_at: "2026-12-15T13:47:36.123Z",
  updated_at: "2026-12-15T13:47:36Z",
};

describe("validateNote", () => {
  it.each<[string, NoteFieldsToCheck, string | null]>([
    ["a sound record", ok, null],
    ["a title of exactly 2000 characters", { ...ok, title: "a".repeat(2000) }, null],
    ["a title of 2001 characters", { ...ok, title: "a".repeat(2001) }, "Note title cannot exceed 2000 characters"],
    ["a long title that trims to 2000", { ...ok, title: `  ${"a".repeat(2000)}  ` }, null],
    ["content of 1,000,001 characters", { ...ok, content: "x".repeat(1_000_001) }, "Note content cannot exceed 1000000 characters"],
    ["content of 1,000,000 characters", { ...ok, content: "x".repeat(1_000_000) }, null],
    ["a temporary id", { ...ok, id: "temp-1734270000000" }, "Incorrect note ID"],
    ["no id (a new note)", { ...ok, id: undefined }, null],
    ["a bad user id", { ...ok, user_id: "me" }, "Incorrect user ID"],
    ["a bad folder id", { ...ok, folder_id: "inbox" }, "Incorrect folder ID"],
    ["a fractional position", { ...ok, position: 1.5 }, "Invalid note data"],
    ["a negative position", { ...ok, position: -1 }, "Invalid note data"],
    ["a date without time", { ...ok, created_at: "2026-12-15" }, "Incorrect date format"],
    ["a date that is no date", { ...ok, updated_at: "2026-13-45T99:00:00Z" }, "Incorrect date format"],
    ["no updated_at yet", { ...ok, updated_at: null }, null],
    ["title checked before the id", { ...ok, id: "x", title: "a".repeat(2001) }, "Note title cannot exceed 2000 characters"],
  ])("%s", (_name, note, message) => {
    expect(validateNote(note)).toBe(message);
  });
});
