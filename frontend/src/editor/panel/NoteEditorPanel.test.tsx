import { act, fireEvent, render, screen } from "@testing-library/react";
import { useImperativeHandle, useRef } from "react";
import { toast } from "sonner";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { CustomThemeProvider, DEFAULT_THEME } from "../../appearance";
import type { NoteRow } from "../../data";
import { note } from "../../notes/notes.fixtures";
import type { EditorProps } from "../types";
import { NoteEditorPanel, type NoteEditorPanelProps } from "./NoteEditorPanel";

const setShape = vi.fn(() => true);
const findAndSelect = vi.fn();
const focusEnd = vi.fn();

// The editors are other components' work; a plain editable area stands in.
function FakeEditor({ initialContent, onChange, ref }: EditorProps) {
  const area = useRef<HTMLDivElement>(null);
  useImperativeHandle(ref, () => ({
    focus: () => area.current?.focus(),
    focusEnd,
    insertNoteLink: () => {},
    getEditorEl: () => area.current,
    findAndSelect,
    uncheckAllCheckboxes: () => false,
    setAllCheckboxesStyle: setShape,
  }));
  return (
    <div
      ref={area}
      data-testid="fake-editor"
      contentEditable
      suppressContentEditableWarning
      dangerouslySetInnerHTML={{ __html: initialContent }}
      onInput={(event) => onChange(event.currentTarget.innerHTML)}
    />
  );
}
vi.mock("../rich", () => ({ Editor: FakeEditor }));
vi.mock("../blocks", () => ({ BlockEditor: () => <div data-testid="fake-block-editor" /> }));
vi.mock("../toolbar", () => ({ SelectionToolbar: () => null }));

const stored: NoteRow = note("3f2b8c1e-9a4d-4e6f-8b1a-2c3d4e5f6a7b", {
  title: "Groceries",
  content: "milk and bread",
  created_at: "2026-12-01T08:00:00.000Z",
});

function renderPanel(overrides: Partial<NoteEditorPanelProps> = {}) {
  const props: NoteEditorPanelProps = {
    note: stored,
    onClose: vi.fn(),
    onSave: vi.fn(),
    onToggleSplitView: vi.fn(),
    isSplitView: false,
    isActive: true,
    notes: [],
    onRequestLinkMode: vi.fn(),
    pendingLink: null,
    onLinkInserted: vi.fn(),
    asDialog: true,
    ...overrides,
  };
  render(
    <CustomThemeProvider initialTheme={DEFAULT_THEME}>
      <NoteEditorPanel {...props} />
    </CustomThemeProvider>,
  );
  return props;
}

function typeTitle(markup: string) {
  const title = screen.getByTestId("note-title-input");
  title.innerHTML = markup;
  fireEvent.input(title);
}

beforeEach(() => vi.useFakeTimers());
const execCommand = document.execCommand;
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
  document.execCommand = execCommand;
});

describe("NoteEditorPanel", () => {
  it("is a dialog named Note Editor", () => {
    renderPanel();
    expect(screen.getByRole("dialog", { name: "Note Editor" })).toHaveProperty("ariaModal", "true");
  });

  it.each([
    ["an active panel", true, false, 1],
    ["a panel that is not the active pane", false, false, 0],
    ["a panel the user already clicked into", true, true, 0],
  ])("puts the caret at the end 100 ms after showing: %s", (_name, isActive, clicked, calls) => {
    focusEnd.mockClear();
    renderPanel({ isActive });
    if (clicked) fireEvent.pointerDown(screen.getByTestId("note-title-input"));
    act(() => vi.advanceTimersByTime(100));
    expect(focusEnd).toHaveBeenCalledTimes(calls);
  });

  it("closes an unchanged note without saving", () => {
    const props = renderPanel();
    fireEvent.click(screen.getByTestId("note-close"));
    expect(props.onSave).not.toHaveBeenCalled();
    expect(props.onClose).toHaveBeenCalledTimes(1);
  });

  it("tracks changes in the status line and saves them on closing", () => {
    const props = renderPanel();
    expect(screen.getByTestId("note-status").textContent).toBe("All changes saved");
    typeTitle("Groceries \u202Efor Monday");
    expect(screen.getByTestId("note-status").textContent).toBe("Changes not saved");
    fireEvent.keyDown(window, { key: "Escape" });
    expect(props.onSave).toHaveBeenCalledWith(expect.objectContaining({ title: "Groceries for Monday" }), false);
    expect(props.onClose).toHaveBeenCalled();
  });

  it("refuses to close with a title that is too long", () => {
    const refused = vi.spyOn(toast, "error");
    const props = renderPanel();
    typeTitle("a".repeat(2001));
    fireEvent.click(screen.getByTestId("note-close"));
    expect(refused).toHaveBeenCalledWith("Please fix errors before saving the note");
    expect(props.onClose).not.toHaveBeenCalled();
    expect(screen.getByTestId("note-title-input").getAttribute("aria-invalid")).toBe("true");
  });

  it("saves at once on Ctrl+S", () => {
    const props = renderPanel();
    typeTitle("Shopping");
    fireEvent.keyDown(screen.getByTestId("note-title-input"), { key: "s", ctrlKey: true });
    expect(props.onSave).toHaveBeenCalledWith(expect.objectContaining({ title: "Shopping" }), true);
    expect(screen.getByTestId("note-status").textContent).toBe("All changes saved");
  });

  it("walks the matches round the ends; Escape closes the find bar before the panel", () => {
    const props = renderPanel();
    fireEvent.keyDown(screen.getByTestId("note-title-input"), { key: "f", ctrlKey: true });
    const input = screen.getByTestId("note-find-input");
    fireEvent.change(input, { target: { value: "A" } });
    expect(screen.getByText("1/2")).toBeTruthy();
    fireEvent.keyDown(input, { key: "Enter" });
    fireEvent.keyDown(input, { key: "Enter" });
    fireEvent.keyDown(input, { key: "Enter", shiftKey: true });
    expect(findAndSelect.mock.calls).toEqual([["A", 0], ["A", 1], ["A", 0], ["A", 1]]);
    expect(screen.getByText("2/2")).toBeTruthy();
    fireEvent.keyDown(input, { key: "Escape" });
    expect(screen.queryByTestId("note-find-input")).toBeNull();
    expect(props.onClose).not.toHaveBeenCalled();
  });

  it("puts a pending link over the selected text after 80 ms", () => {
    const props = renderPanel({ pendingLink: { id: "7a8b9c0d-1e2f-4a3b-8c4d-5e6f7a8b9c0d", title: "Bread", selectedText: "bread" } });
    act(() => vi.advanceTimersByTime(80));
    expect(screen.getByTestId("fake-editor").innerHTML).toBe(
      'milk and <a href="/dashboard?note=7a8b9c0d-1e2f-4a3b-8c4d-5e6f7a8b9c0d">bread</a> ',
    );
    expect(props.onLinkInserted).toHaveBeenCalledTimes(1);
    expect(screen.getByTestId("note-status").textContent).toBe("Changes not saved");
  });

  it("offers the note link and split view only where they apply", () => {
    renderPanel({ note: null, isSplitView: true, asDialog: false });
    fireEvent.click(screen.getByRole("button", { name: "More tools" }));
    expect(screen.queryByTestId("note-copy-link")).toBeNull();
    expect(screen.queryByTestId("note-split-view")).toBeNull();
    expect(screen.getByRole("button", { name: "Show less" })).toBeTruthy();
  });

  it("lets Escape close the statistics before the panel", () => {
    const props = renderPanel();
    fireEvent.click(screen.getByRole("button", { name: "More tools" }));
    fireEvent.click(screen.getByRole("button", { name: "Word & sentence count" }));
    expect(screen.getByTestId("note-stats").textContent).toContain("Words3");
    fireEvent.keyDown(window, { key: "Escape" });
    expect(screen.queryByTestId("note-stats")).toBeNull();
    expect(props.onClose).not.toHaveBeenCalled();
  });

  it("steps the checkbox shape round, square and back to default", () => {
    renderPanel();
    fireEvent.click(screen.getByRole("button", { name: "More tools" }));
    const button = screen.getByRole("button", { name: "Change checkbox shape" });
    for (let i = 0; i < 3; i++) fireEvent.click(button);
    expect(setShape.mock.calls).toEqual([["round"], ["square"], ["default"]]);
  });

  it("types each voice result and a space at the caret", () => {
    const started: FakeRecognition[] = [];
    class FakeRecognition {
      continuous = false;
      interimResults = true;
      lang = "";
      onresult: ((event: unknown) => void) | null = null;
      onerror = null;
      onend = null;
      start = () => started.push(this);
      stop = () => {};
    }
    vi.stubGlobal("SpeechRecognition", FakeRecognition);
    const typed = vi.fn(() => true);
    document.execCommand = typed;
    renderPanel();
    fireEvent.click(screen.getByRole("button", { name: "Voice to text" }));
    const recognition = started[0];
    expect(recognition).toMatchObject({ continuous: true, interimResults: false });
    act(() => recognition?.onresult?.({ resultIndex: 0, results: { length: 1, 0: { isFinal: true, 0: { transcript: " buy milk" } } } }));
    expect(typed).toHaveBeenCalledWith("insertText", false, "buy milk ");
    expect(screen.getByText("Recording")).toBeTruthy();
  });

  it("says so when the web view has no speech recognition", () => {
    const refused = vi.spyOn(toast, "error");
    renderPanel();
    fireEvent.click(screen.getByRole("button", { name: "Voice to text" }));
    expect(refused).toHaveBeenCalledWith("Speech recognition is not supported in this browser");
  });
});

describe("the font tool", () => {
  const font = () => document.documentElement.style.getPropertyValue("--font-family");

  it("previews on hover, restores on leaving, chooses on a click and steps round the list with the wheel and arrows", () => {
    renderPanel();
    fireEvent.click(screen.getByLabelText("More tools"));
    fireEvent.click(screen.getByTestId("note-font-button"));
    const list = screen.getByRole("listbox", { name: "Шрифт" });
    const before = font();
    fireEvent.mouseEnter(screen.getByRole("option", { name: "Lora" }));
    expect(font()).toBe("Lora, serif");
    fireEvent.mouseLeave(list);
    expect(font()).toBe(before);

    fireEvent.click(screen.getByRole("option", { name: "Trebuchet MS" }));
    expect(font()).toBe("'Trebuchet MS', sans-serif");
    const button = screen.getByTestId("note-font-button");
    fireEvent.wheel(button, { deltaY: 100 });
    expect(font()).toBe("Arial, Helvetica, sans-serif");
    fireEvent.keyDown(button, { key: "ArrowUp" });
    expect(font()).toBe("'Trebuchet MS', sans-serif");
  });
});

describe("the compact menu", () => {
  it("shares the note as an image", () => {
    const shared = vi.fn();
    window.addEventListener("corvella:open-share", shared);
    renderPanel();
    fireEvent.click(screen.getByTestId("note-compact-menu"));
    expect(screen.getAllByRole("menuitem").map((item) => item.textContent)).toEqual(["Search in note", "Share as Image", "Copy Note Link", "Pin note"]);
    fireEvent.click(screen.getByRole("menuitem", { name: "Share as Image" }));
    window.removeEventListener("corvella:open-share", shared);
    expect((shared.mock.calls[0]?.[0] as CustomEvent).detail).toEqual({ content: "milk and bread" });
  });
});
