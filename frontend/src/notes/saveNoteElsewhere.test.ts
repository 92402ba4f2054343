import toast from "react-hot-toast";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { NoteDraft } from "../editor";
import { installTableHost, type TableHost } from "../testing/tableHost";
import { note } from "./notes.fixtures";
import { saveNoteElsewhere } from "./saveNoteElsewhere";

let host: TableHost | undefined;
afterEach(() => {
  host?.uninstall();
  vi.restoreAllMocks();
  localStorage.clear();
});

const ID = "3f2b8c1e-9a4d-4e6f-8b1a-2c3d4e5f6a7b";
const FOLDER = "00000000-0000-4000-8000-0000000000f1";
const stored = note(ID, { title: "Budget", content: "<p>rent</p>", folder_id: FOLDER, position: 3, updated_at: "2026-12-01T09:00:00.000Z" });
const draft: NoteDraft = {
  id: ID,
  title: "Budget",
  content: "<p>rent</p>",
  pinned: true,
  is_protected: true,
  password: "s3cret",
  tags: "[]",
  user_id: stored.user_id,
  position: 0,
  created_at: stored.created_at,
};

describe("saveNoteElsewhere", () => {
  it.each([
    ["protected from the task dialog", draft, { is_protected: true, password: "s3cret" }],
    ["unprotected again", { ...draft, is_protected: false, password: "" }, { is_protected: false, password: null }],
  ])("stores the protection with the text, keeping the note's folder and place: %s", async (_, saved, protection) => {
    host = installTableHost({ notes: [{ ...stored }] });
    expect(await saveNoteElsewhere(stored, saved)).toEqual(expect.objectContaining(protection));
    const [[values, options]] = host.sent("DBUpdate", "notes") as [[Record<string, unknown>, Record<string, unknown>]];
    expect(values).toEqual(expect.objectContaining({ title: "Budget", content: "<p>rent</p>", pinned: true, folder_id: FOLDER, position: 3, ...protection }));
    expect(options.expected_updated_at).toBe("2026-12-01T09:00:00.000Z");
  });

  it("writes nothing and says why when the note is not valid", async () => {
    host = installTableHost({ notes: [{ ...stored }] });
    const error = vi.spyOn(toast, "error");
    expect(await saveNoteElsewhere(stored, { ...draft, title: "x".repeat(100_000) })).toBeNull();
    expect(error).toHaveBeenCalledOnce();
    expect(host.sent("DBUpdate", "notes")).toEqual([]);
  });
});
