// The panes as the dashboard draws them, with the real editor panel: a change
// of layout keeps the editor, and with it what was typed.
import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { CustomThemeProvider, DEFAULT_THEME } from "../appearance";
import type { NoteDraft } from "../editor";
import { installTableHost } from "../testing/tableHost";
import { EditorPanes } from "./EditorPanes";
import { note } from "./notes.fixtures";
import { usePanes } from "./usePanes";

// The rich-text editor is other tests' work; a plain editable area stands in.
vi.mock("../editor/rich", async () => ({ Editor: (await import("../testing/FakeEditor")).FakeEditor }));
vi.mock("../editor/blocks", () => ({ BlockEditor: () => null }));
vi.mock("../editor/toolbar", () => ({ SelectionToolbar: () => null }));
vi.mock("../editor", async () => ({ ...(await vi.importActual("../editor")), NoteEditorPanel: (await import("../editor/panel")).NoteEditorPanel }));

const target = note("0000000b-0000-4000-8000-00000000000b", { title: "Target" });

function Dashboard({ onSave }: { onSave(draft: NoteDraft, keepOpen: boolean, session: number): Promise<void> }) {
  const panes = usePanes();
  const column = (
    <div>
      <button onClick={() => panes.openNote(target)}>pick</button>
      <button onClick={panes.newNote}>new</button>
      {/* The selection toolbar's "Link Note", which the fake editor has not got. */}
      <button onClick={() => panes.main && panes.dispatch({ type: "request-link", session: panes.main.session, selectedText: "also" })}>link</button>
    </div>
  );
  return (
    <>
      {column}
      <EditorPanes panes={panes} notes={[target]} tagsInUse={[]} listShown column={null} onSave={onSave} />
      <output data-testid="split">{String(panes.split)}</output>
    </>
  );
}

function type(text: string) {
  const area = screen.getByTestId("fake-editor");
  area.innerHTML = text;
  fireEvent.input(area);
}

/** The dashboard with a new note open in its dialog; returns the save spy. */
async function openNewNote() {
  const onSave = vi.fn(async (_draft: NoteDraft, _keepOpen: boolean, _session: number) => {});
  render(
    <CustomThemeProvider initialTheme={DEFAULT_THEME}>
      <Dashboard onSave={onSave} />
    </CustomThemeProvider>,
  );
  fireEvent.click(screen.getByText("new"));
  await act(async () => {});
  return onSave;
}

beforeEach(() => {
  vi.useFakeTimers();
  installTableHost({ notes: [target] });
});
afterEach(() => vi.useRealTimers());

describe("EditorPanes", () => {
  it("keeps every typed character through Link Note and the pick of its target", async () => {
    const onSave = await openNewNote();
    type("see also");

    fireEvent.click(screen.getByText("link"));
    expect(screen.getByTestId("split").textContent).toBe("true");
    expect(screen.getByTestId("pane-main").contains(screen.getByTestId("fake-editor"))).toBe(true);
    type("see also and more");

    fireEvent.click(screen.getByText("pick"));
    await act(async () => {});
    expect(screen.getByTestId("split").textContent).toBe("false");
    act(() => vi.advanceTimersByTime(100));
    const shown = screen.getByTestId("fake-editor");
    expect(shown.textContent).toBe("see also and more");
    const link = shown.querySelector("a");
    expect(link?.getAttribute("href")).toBe(`/dashboard?note=${target.id}`);
    expect(link?.textContent).toBe("also");
    expect(onSave).not.toHaveBeenCalled();

    fireEvent.click(screen.getByTestId("note-close"));
    expect(onSave).toHaveBeenCalledTimes(1);
    expect(onSave.mock.calls[0]).toEqual([expect.objectContaining({ content: expect.stringContaining("and more") }), false, expect.any(Number)]);
  });

  it("keeps the draft of a note whose Split View could not save it", async () => {
    const onSave = await openNewNote();
    const title = screen.getByTestId("note-title-input");
    title.innerHTML = "a".repeat(2001);
    fireEvent.input(title);
    type("body text");
    fireEvent.click(screen.getByLabelText("More tools"));
    fireEvent.click(screen.getByTestId("note-split-view"));
    expect(onSave).not.toHaveBeenCalled();
    expect(screen.getByTestId("split").textContent).toBe("true");
    expect(screen.getByTestId("fake-editor").textContent).toBe("body text");
    expect(screen.getByTestId("note-status").textContent).toBe("Changes not saved");
  });
});
