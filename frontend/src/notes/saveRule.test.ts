import { describe, expect, it } from "vitest";
import { LOCAL_USER_ID } from "../data";
import type { NoteDraft } from "../editor";
// eslint-disable-next-line no-restricted-imports -- the saved record is built from the editor's real draft
import { buildDraft, fieldsOf } from "../editor/panel/noteDraft";
import { note } from "./notes.fixtures";
import { savedRecord } from "./saveRule";

const WORK = "5e6f7a8b-9c0d-4e1f-8a2b-3c4d5e6f7a8b";
const HOME = "6f7a8b9c-0d1e-4f2a-8b3c-4d5e6f7a8b9c";
const ID = "9d1c4f2a-0b3e-4c5d-8e6f-7a8b9c0d1e2f";
const NOW = "2026-12-16T09:00:00.000Z";
const filed = note(ID, { folder_id: HOME, position: 3 });

// The drafts as the editor panel builds them, so the two sides meet as in the app.
const draftFor = (stored: typeof filed | null): NoteDraft => buildDraft(stored, { ...fieldsOf(stored), content: "typed" }, ID, NOW);

describe("the folder a save stores", () => {
  it.each([
    ["a new note made while a folder is open", draftFor(null), undefined, WORK, WORK],
    ["a new note made in All", draftFor(null), undefined, null, null],
    ["an existing note, another folder open", draftFor(filed), filed, WORK, HOME],
    ["an existing note, All open", draftFor(filed), filed, null, HOME],
    ["a caller that names the folder", { ...draftFor(null), folder_id: HOME }, undefined, WORK, HOME],
    ["a caller that takes it out of every folder", { ...draftFor(filed), folder_id: null }, filed, WORK, null],
  ])("%s", (_, draft, previous, activeFolder, expected) => {
    expect(savedRecord(draft, ID, previous, activeFolder, NOW).folder_id).toBe(expected);
  });

  it("keeps an existing note's place and birth, and starts a new one at the top", () => {
    expect(savedRecord(draftFor(filed), ID, filed, null, NOW)).toMatchObject({ position: 3, created_at: filed.created_at, updated_at: NOW });
    expect(savedRecord(draftFor(null), ID, undefined, null, NOW)).toMatchObject({ position: 0, created_at: NOW, user_id: LOCAL_USER_ID, password: null });
  });
});
