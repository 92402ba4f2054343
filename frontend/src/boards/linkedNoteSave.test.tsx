import { act, fireEvent, screen, waitFor } from "@testing-library/react";
import toast from "react-hot-toast";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { CustomThemeProvider, DEFAULT_THEME } from "../appearance";
// eslint-disable-next-line no-restricted-imports -- the test looks into the notes' queue for the failed save
import { QUEUE_KEY, changeQueue } from "../notes/changeQueue";
import type { TableHost } from "../testing/tableHost";
import { DashboardToaster, onUiEvent } from "../shell";
import { note, showBoards, task } from "./boards.fixtures";

vi.mock("../editor/rich", async () => ({ Editor: (await import("../testing/FakeEditor")).FakeEditor }));
vi.mock("../editor/blocks", () => ({ BlockEditor: () => null }));
vi.mock("../editor/toolbar", () => ({ SelectionToolbar: () => null }));
vi.mock("../editor", async () => ({ ...(await vi.importActual("../editor")), NoteEditorPanel: (await import("../editor/panel")).NoteEditorPanel }));

const NOTE = "00000000-0000-4000-a000-0000000000c1";
const READ_AT = "2026-01-02T00:00:00.000Z";

let host: TableHost | undefined;
beforeEach(() => {
  localStorage.clear();
  // jsdom has no media queries; the toaster asks about reduced motion.
  window.matchMedia ??= ((query: string) => ({ matches: false, media: query, addEventListener() {}, removeEventListener() {} })) as unknown as typeof window.matchMedia;
});
afterEach(() => {
  toast.remove();
  host?.uninstall();
  localStorage.clear();
});

const queued = () => JSON.parse(localStorage.getItem(QUEUE_KEY) ?? "[]") as { type: string; payload: { id: string; content: string } }[];

/** Opens the task's linked note from its dialog, types into it and saves with Ctrl+S. */
async function editLinkedNote(text: string, fail: string[]) {
  const shown = await showBoards({
    tasks: [task("Plan", undefined, { linked_note_id: NOTE })],
    notes: [note(NOTE, "Budget", { content: "<p>rent</p>", updated_at: READ_AT })],
    fail,
    wrapper: ({ children }) => (
      <CustomThemeProvider initialTheme={DEFAULT_THEME}>
        {children}
        <DashboardToaster />
      </CustomThemeProvider>
    ),
  });
  host = shown.host;
  await shown.user.click(screen.getByTestId("card-title"));
  await shown.user.click(await screen.findByTestId("task-view-note"));
  const editor = await screen.findByTestId("fake-editor");
  editor.innerHTML = `<p>${text}</p>`;
  fireEvent.input(editor);
  fireEvent.keyDown(editor, { key: "s", ctrlKey: true });
  return shown;
}

describe("a linked note saved from the task dialog", () => {
  it("is queued when the write fails, tells the user, and is stored by the replay", async () => {
    const fail = ["DBUpdate"];
    const changedElsewhere: string[][] = [];
    const stop = onUiEvent("corvella:notes-changed-elsewhere", ({ ids }) => void changedElsewhere.push(ids));
    const shown = await editLinkedNote("rent and power", fail);
    await waitFor(() => expect(queued()).toEqual([expect.objectContaining({ type: "UPDATE", payload: expect.objectContaining({ id: NOTE, content: "<p>rent and power</p>" }) })]));
    expect(await screen.findByText("Note saved (local only)")).toBeTruthy();
    // The write named the stamp the dialog read, so a newer stored text is kept as a version.
    expect(shown.host.sent("DBUpdate", "notes")[0]?.[1]).toEqual(expect.objectContaining({ expected_updated_at: READ_AT }));
    expect(shown.host.tables.notes?.[0]?.content).toBe("<p>rent</p>");

    // An editor of the same note elsewhere reloads it.
    expect(changedElsewhere).toEqual([[NOTE]]);
    stop();

    // The host answers again.
    fail.splice(0);
    act(() => void window.dispatchEvent(new Event("online")));
    await waitFor(() => expect(shown.host.tables.notes?.[0]?.content).toBe("<p>rent and power</p>"));
    await waitFor(() => expect(queued()).toEqual([]));
    expect(changeQueue.getPendingActionsCount()).toBe(0);
  });
});
