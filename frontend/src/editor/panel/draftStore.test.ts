import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { LOCAL_USER_ID, type NoteRow } from "../../data";
import { AUTOSAVE_MS, NoteDraftStore, type DraftHost } from "./draftStore";

const stored: NoteRow = {
  id: "3f2b8c1e-9a4d-4e6f-8b1a-2c3d4e5f6a7b",
  title: "Groceries",
  content: "milk",
  user_id: LOCAL_USER_ID,
  pinned: false,
  created_at: "2026-12-01T08:00:00.000Z",
  updated_at: null,
  position: 4,
  folder_id: null,
  is_protected: false,
  password: null,
  is_deleted: 0,
  deleted_at: null,
  tags: '["Home"]',
};

function setUp(note: NoteRow | null) {
  const host = {
    onSave: vi.fn<DraftHost["onSave"]>(),
    onClose: vi.fn(),
    onRefusedClose: vi.fn(),
    newId: vi.fn(() => "9d1c4f2a-0b3e-4c5d-8e6f-7a8b9c0d1e2f"),
    now: () => "2026-12-15T10:00:00.000Z",
  };
  const store = new NoteDraftStore(note, host);
  store.start();
  return { store, host };
}

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

describe("autosave", () => {
  it("saves a new note once 10 s after the last change, then updates it under the same id", () => {
    const { store, host } = setUp(null);
    store.edit({ content: "first" });
    vi.advanceTimersByTime(AUTOSAVE_MS - 1);
    store.edit({ content: "first line" });
    vi.advanceTimersByTime(AUTOSAVE_MS - 1);
    expect(host.onSave).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(host.onSave).toHaveBeenCalledTimes(1);
    expect(host.onSave).toHaveBeenLastCalledWith(
      expect.objectContaining({ id: "9d1c4f2a-0b3e-4c5d-8e6f-7a8b9c0d1e2f", title: "Untitled", content: "first line", position: 0 }),
      true,
    );
    expect(store.getSnapshot()).toMatchObject({ dirty: false, savedId: "9d1c4f2a-0b3e-4c5d-8e6f-7a8b9c0d1e2f" });

    store.edit({ title: "Plan" });
    vi.advanceTimersByTime(AUTOSAVE_MS);
    expect(host.onSave).toHaveBeenCalledTimes(2);
    expect(host.onSave.mock.calls[1]?.[0]).toMatchObject({ id: "9d1c4f2a-0b3e-4c5d-8e6f-7a8b9c0d1e2f", title: "Plan" });
    expect(host.newId).toHaveBeenCalledTimes(1);
  });

  it("does not save a note that is back at its stored text", () => {
    const { store, host } = setUp(stored);
    store.edit({ content: "milk and eggs" });
    store.edit({ content: "milk" });
    vi.advanceTimersByTime(AUTOSAVE_MS);
    expect(host.onSave).not.toHaveBeenCalled();
  });

  it("keeps the stored note's id, position, folder and creation time", () => {
    const { store, host } = setUp({ ...stored, folder_id: "5e6f7a8b-9c0d-4e1f-8a2b-3c4d5e6f7a8b" });
    store.edit({ pinned: true });
    vi.advanceTimersByTime(AUTOSAVE_MS);
    expect(host.onSave).toHaveBeenCalledWith(
      expect.objectContaining({
        id: stored.id,
        pinned: true,
        position: 4,
        created_at: stored.created_at,
        folder_id: "5e6f7a8b-9c0d-4e1f-8a2b-3c4d5e6f7a8b",
        password: "",
      }),
      true,
    );
  });

  it("is suspended while the title is too long", () => {
    const { store, host } = setUp(stored);
    store.edit({ title: "a".repeat(2001) });
    vi.advanceTimersByTime(AUTOSAVE_MS * 3);
    expect(host.onSave).not.toHaveBeenCalled();
    expect(store.getSnapshot().titleError).toBe("Note title cannot exceed 2000 characters");
  });

  it("stops when the panel goes", () => {
    const { store, host } = setUp(null);
    store.edit({ content: "x" });
    store.dispose();
    vi.advanceTimersByTime(AUTOSAVE_MS);
    expect(host.onSave).not.toHaveBeenCalled();
  });
});

describe("closing", () => {
  it.each<[string, NoteRow | null, (s: NoteDraftStore) => void, "close" | "save" | "refuse"]>([
    ["an unchanged stored note", stored, () => {}, "close"],
    ["a stored note typed back to its text", stored, (s) => (s.edit({ title: "x" }), s.edit({ title: "Groceries" })), "close"],
    ["an edited stored note", stored, (s) => s.edit({ content: "eggs" }), "save"],
    ["an empty new note", null, () => {}, "save"],
    ["an untouched temporary note", { ...stored, id: "temp-1", title: "", content: "" }, () => {}, "save"],
    ["a title of 2001 characters", stored, (s) => s.edit({ title: "a".repeat(2001) }), "refuse"],
  ])("%s", (_name, note, act, outcome) => {
    const { store, host } = setUp(note);
    act(store);
    store.close();
    expect(host.onSave).toHaveBeenCalledTimes(outcome === "save" ? 1 : 0);
    if (outcome === "save") expect(host.onSave.mock.calls[0]?.[1]).toBe(false);
    expect(host.onClose).toHaveBeenCalledTimes(outcome === "refuse" ? 0 : 1);
    expect(host.onRefusedClose).toHaveBeenCalledTimes(outcome === "refuse" ? 1 : 0);
  });

  it("stores an empty new note as Untitled", () => {
    const { store, host } = setUp(null);
    store.close();
    expect(host.onSave.mock.calls[0]?.[0]).toMatchObject({ title: "Untitled", content: "", pinned: false });
  });
});

describe("loading", () => {
  it("refills from another note and remounts", () => {
    const { store } = setUp(stored);
    store.edit({ content: "typed" });
    store.load({ ...stored, id: "7a8b9c0d-1e2f-4a3b-8c4d-5e6f7a8b9c0d", content: "other" });
    expect(store.getSnapshot()).toMatchObject({ dirty: false, generation: 1, fields: { content: "other" } });
  });

  it("keeps the typed text when only the pin changes from outside", () => {
    const { store } = setUp(stored);
    store.edit({ content: "typed" });
    store.load({ ...stored, pinned: true });
    expect(store.getSnapshot()).toMatchObject({ dirty: true, generation: 0, fields: { content: "typed", pinned: true } });
  });

  it("does not remount when the host hands back the new note it saved", () => {
    const { store, host } = setUp(null);
    store.edit({ content: "hello" });
    store.saveNow();
    const saved = host.onSave.mock.calls[0]?.[0];
    store.load({ ...stored, ...saved, updated_at: null });
    expect(store.getSnapshot().generation).toBe(0);
    store.close();
    expect(host.onSave).toHaveBeenCalledTimes(1);
  });

  it("marks a protection change dirty", () => {
    const { store } = setUp(stored);
    store.setProtection(true, "secret");
    expect(store.getSnapshot().dirty).toBe(true);
  });
});

describe("content the editor holds back while typing", () => {
  /** An editor that typed `content` and reports it only when flushed. */
  function typing(store: NoteDraftStore, content: string) {
    let held: string | null = content;
    store.setFlush(() => {
      if (held !== null) store.edit({ content: held });
      held = null;
    });
    store.markEdited();
  }

  it("shows the draft dirty on the first key, before the content arrives", () => {
    const { store } = setUp(stored);
    const seen = vi.fn();
    store.subscribe(seen);
    typing(store, "milk and eggs");
    store.markEdited();
    expect(store.getSnapshot()).toMatchObject({ dirty: true, fields: { content: "milk" } });
    // Later keys change nothing the panel shows.
    expect(seen).toHaveBeenCalledTimes(1);
  });

  it.each<[string, (store: NoteDraftStore) => void, boolean]>([
    ["the save keys", (s) => s.saveNow(), true],
    ["the autosave", () => vi.advanceTimersByTime(AUTOSAVE_MS), true],
    ["closing", (s) => s.close(), false],
  ])("brings the typed content into the save made by %s", (_name, step, keepOpen) => {
    const { store, host } = setUp(stored);
    typing(store, "milk and eggs");
    step(store);
    expect(host.onSave).toHaveBeenCalledTimes(1);
    expect(host.onSave).toHaveBeenLastCalledWith(expect.objectContaining({ content: "milk and eggs" }), keepOpen);
  });

  it("closes without saving when the typed content is back at the stored text", () => {
    const { store, host } = setUp(stored);
    typing(store, "milk");
    store.close();
    expect(host.onSave).not.toHaveBeenCalled();
    expect(host.onClose).toHaveBeenCalledTimes(1);
  });

  it("takes the typed content into the note it was typed in before loading another", () => {
    const { store } = setUp(stored);
    const edits: string[] = [];
    store.subscribe(() => edits.push(store.getSnapshot().fields.content));
    typing(store, "milk and eggs");
    store.load({ ...stored, id: "1a2b3c4d-0000-4000-8000-000000000002", content: "other" });
    expect(edits).toEqual(["milk", "milk and eggs", "other"]);
    expect(store.getSnapshot()).toMatchObject({ dirty: false, fields: { content: "other" } });
  });
});

describe("tags changed elsewhere", () => {
  // `stored` carries the tag "Home"; a rename across notes hands the panel the note again.
  const renamed = { ...stored, tags: '["House"]' };

  it("shows a rename at once and stays clean when only the title was typed", () => {
    const { store, host } = setUp(stored);
    store.edit({ title: "Groceries today" });
    store.load(renamed);
    expect(store.getSnapshot().fields).toMatchObject({ title: "Groceries today", tags: ["House"] });
    store.saveNow();
    expect(host.onSave).toHaveBeenLastCalledWith(expect.objectContaining({ title: "Groceries today", tags: '["House"]' }), true);
  });

  it("keeps tags edited here over a rename elsewhere, and stays dirty", () => {
    const { store } = setUp(stored);
    store.edit({ tags: ["Home", "Errands"] });
    store.load(renamed);
    expect(store.getSnapshot()).toMatchObject({ dirty: true, fields: { tags: ["Home", "Errands"] } });
  });

  it("takes its own saved tags back without a change", () => {
    const { store, host } = setUp(stored);
    store.edit({ tags: ["Home", "Errands"] });
    store.saveNow();
    const [draft] = host.onSave.mock.calls.at(-1)!;
    store.load({ ...stored, tags: draft.tags });
    expect(store.getSnapshot()).toMatchObject({ dirty: false, fields: { tags: ["Home", "Errands"] } });
  });
});
