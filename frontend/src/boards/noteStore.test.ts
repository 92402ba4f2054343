import { afterEach, describe, expect, it } from "vitest";
import type { NoteDraft } from "../editor";
import { installFakeHost, type FakeHost } from "../services/host/fakeHost";
import { saveLinkedNote } from "./noteStore";

let fake: FakeHost | undefined;
afterEach(() => fake?.uninstall());

const draft: NoteDraft = {
  id: "3f2b8c1e-9a4d-4e6f-8b1a-2c3d4e5f6a7b",
  title: "Budget",
  content: "<p>rent</p>",
  pinned: true,
  is_protected: true,
  password: "s3cret",
  user_id: "00000000-0000-4000-8000-000000000001",
  position: 0,
  created_at: "2026-12-01T08:00:00.000Z",
};

describe("saveLinkedNote", () => {
  it.each([
    ["protected from the task dialog", draft, { is_protected: true, password: "s3cret" }],
    ["unprotected again", { ...draft, is_protected: false, password: "" }, { is_protected: false, password: null }],
  ])("stores the protection with the text: %s", async (_, saved, protection) => {
    fake = installFakeHost({ DBUpdate: () => "[]" });
    await saveLinkedNote(saved);
    const update = fake.calls.find((c) => c.op === "DBUpdate");
    expect(update?.args[0]).toBe("notes");
    expect(JSON.parse(update?.args[1] as string)).toEqual({ title: "Budget", content: "<p>rent</p>", pinned: true, ...protection });
  });
});
