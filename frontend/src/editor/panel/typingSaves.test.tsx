// The panel with the real rich-text editor: the editor reports typing only once
// it pauses, so every way a note is saved or left must still take the last key.
import { act, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { createRef } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { CustomThemeProvider, DEFAULT_THEME } from "../../appearance";
import { note } from "../../notes/notes.fixtures";
import { TYPING_PAUSE_MS } from "../rich/useContentSync";
import { AUTOSAVE_MS } from "./draftStore";
import { NoteEditorPanel, type NoteEditorPanelHandle, type NoteEditorPanelProps } from "./NoteEditorPanel";

vi.mock("../blocks", () => ({ BlockEditor: () => <div data-testid="fake-block-editor" /> }));
vi.mock("../toolbar", () => ({ SelectionToolbar: () => null }));

const stored = note("3f2b8c1e-9a4d-4e6f-8b1a-2c3d4e5f6a7b", { title: "Groceries", content: "milk and bread" });

function renderPanel(overrides: Partial<NoteEditorPanelProps> = {}) {
  const panel = createRef<NoteEditorPanelHandle>();
  const props: NoteEditorPanelProps = {
    note: stored,
    onClose: vi.fn(),
    onSave: vi.fn(),
    onToggleSplitView: vi.fn(),
    isSplitView: true,
    isActive: false,
    notes: [],
    onRequestLinkMode: vi.fn(),
    pendingLink: null,
    onLinkInserted: vi.fn(),
    ...overrides,
  };
  const tree = (more: Partial<NoteEditorPanelProps>) => (
    <CustomThemeProvider initialTheme={DEFAULT_THEME}>
      <NoteEditorPanel ref={panel} {...props} {...more} />
    </CustomThemeProvider>
  );
  const view = render(tree({}));
  const user = userEvent.setup({ delay: null });
  return { props, panel, user, area: screen.getByTestId("rich-editor"), rerender: (more: Partial<NoteEditorPanelProps>) => view.rerender(tree(more)) };
}

/** Types at the end of the note, as a user who clicked after its last word. */
async function typeAtEnd({ user, area }: ReturnType<typeof renderPanel>, text: string) {
  await user.click(area);
  const range = document.createRange();
  range.selectNodeContents(area);
  range.collapse(false);
  document.getSelection()!.removeAllRanges();
  document.getSelection()!.addRange(range);
  await user.keyboard(text);
}

beforeEach(() => {
  vi.useFakeTimers({ shouldAdvanceTime: true });
  Range.prototype.getBoundingClientRect = () => new DOMRect();
  document.execCommand = vi.fn(() => true);
});
afterEach(() => vi.useRealTimers());

/** The page hidden, as when the window closes to the tray, or left. */
function hide(event: "visibilitychange" | "pagehide") {
  const state = vi.spyOn(document, "visibilityState", "get").mockReturnValue("hidden");
  fireEvent(event === "pagehide" ? window : document, new Event(event));
  state.mockRestore();
}

const savedContent = (props: NoteEditorPanelProps) => vi.mocked(props.onSave).mock.lastCall?.[0].content;

describe("typing in the note editor panel", () => {
  it("says the note has changes on the first key", async () => {
    const panel = renderPanel();
    expect(screen.getByTestId("note-status").textContent).toBe("All changes saved");
    await typeAtEnd(panel, " and");
    expect(screen.getByTestId("note-status").textContent).toBe("Changes not saved");
    expect(panel.props.onSave).not.toHaveBeenCalled();
  });

  it.each<[string, (p: ReturnType<typeof renderPanel>) => Promise<unknown>, boolean]>([
    ["Ctrl+S", ({ user }) => user.keyboard("{Control>}s{/Control}"), true],
    ["the close button", ({ user }) => user.click(screen.getByTestId("note-close")), false],
    ["the other pane taking the note's place (the save step)", async ({ panel }) => act(() => panel.current!.triggerSave()), true],
    ["the window closing to the tray", async () => hide("visibilitychange"), true],
    ["the page being left", async () => hide("pagehide"), true],
    // The autosave's 10 s count from the typed content's arrival after the pause.
    ["the autosave", async () => act(() => vi.advanceTimersByTime(TYPING_PAUSE_MS + AUTOSAVE_MS)), true],
  ])("saves the last key right after typing: %s", async (_name, leave, keepOpen) => {
    const panel = renderPanel();
    await typeAtEnd(panel, " and eggs");
    await leave(panel);
    expect(panel.props.onSave).toHaveBeenCalledTimes(1);
    expect(panel.props.onSave).toHaveBeenLastCalledWith(expect.objectContaining({ content: "milk and bread and eggs" }), keepOpen);
  });

  it("hands the typed content to the host when focus leaves the editor", async () => {
    const panel = renderPanel();
    await typeAtEnd(panel, "!");
    expect(panel.panel.current!.getNoteData().content).toBe("milk and bread!");
    await typeAtEnd(panel, "?");
    await panel.user.click(screen.getByTestId("note-title-input"));
    expect(panel.props.onSave).not.toHaveBeenCalled();
    panel.panel.current!.closePanel();
    expect(savedContent(panel.props)).toBe("milk and bread!?");
  });

  it("counts the typed words once typing pauses", async () => {
    const panel = renderPanel();
    await panel.user.click(screen.getByRole("button", { name: "More tools" }));
    await panel.user.click(screen.getByRole("button", { name: "Word & sentence count" }));
    expect(screen.getByTestId("note-stats").textContent).toContain("Words3");
    await typeAtEnd(panel, " and eggs. Then tea");
    expect(screen.getByTestId("note-stats").textContent).toContain("Words3");
    act(() => vi.advanceTimersByTime(TYPING_PAUSE_MS));
    expect(screen.getByTestId("note-stats").textContent).toContain("Words7");
    expect(screen.getByTestId("note-stats").textContent).toContain("Sentences1");
  });

  it("keeps the typed content when the dialog becomes a pane (link mode, split view)", async () => {
    const panel = renderPanel({ asDialog: true });
    await typeAtEnd(panel, " and eggs");
    panel.rerender({ asDialog: false });
    expect(screen.getByTestId("rich-editor").textContent).toBe("milk and bread and eggs");
    await typeAtEnd({ ...panel, area: screen.getByTestId("rich-editor") }, "!");
    panel.panel.current!.closePanel();
    expect(savedContent(panel.props)).toBe("milk and bread and eggs!");
  });

  it("switches to the block editor with the content as typed", async () => {
    const panel = renderPanel();
    await typeAtEnd(panel, " and eggs");
    await panel.user.click(screen.getByRole("button", { name: "More tools" }));
    await panel.user.click(screen.getByRole("button", { name: "Switch to block editor" }));
    expect(panel.panel.current!.getNoteData().content).toBe("milk and bread and eggs");
  });
});
