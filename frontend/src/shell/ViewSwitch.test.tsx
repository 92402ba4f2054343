// The views as a user switches them, with the screens main.tsx hands in: the
// dashboard stays under every view, so its open note and its search are there
// on the way back, and Escape closes the view on top before the dashboard's
// own Escape chain sees it.
import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { CustomThemeProvider, DEFAULT_THEME } from "../appearance";
import { BoardsView } from "../boards";
import { NotesPage } from "../notes";
import { RemindersPanel } from "../reminders";
import { installTableHost, type TableHost } from "../testing/tableHost";
import { KeyboardShortcutsDialog, SettingsScreen } from "../settings";
import { ViewSwitch } from "./ViewSwitch";

// The rich-text editor is other tests' work; a plain editable area stands in.
vi.mock("../editor/rich", async () => ({ Editor: (await import("../testing/FakeEditor")).FakeEditor }));
vi.mock("../editor/blocks", () => ({ BlockEditor: () => null }));
vi.mock("../editor/toolbar", () => ({ SelectionToolbar: () => null }));
vi.mock("../editor", async () => ({ ...(await vi.importActual("../editor")), NoteEditorPanel: (await import("../editor/panel")).NoteEditorPanel }));

// A user drives every screen here; a busy runner needs more than the default.
vi.setConfig({ testTimeout: 20_000 });

const ALPHA = "0000000a-0000-4000-8000-00000000000a";
const BETA = "0000000b-0000-4000-8000-00000000000b";
const noteRow = (id: string, title: string, content: string, position: number) => ({
  id,
  title,
  content,
  position,
  pinned: false,
  is_deleted: false,
  user_id: "00000000-0000-4000-8000-000000000001",
  created_at: "2026-12-01T10:00:00.000Z",
  updated_at: "2026-12-01T10:00:00.000Z",
});

let host: TableHost;
beforeAll(async () => {
  // The app fetches these once its first screen is painted; here they are in before the first render.
  await Promise.all([BoardsView.preload(), RemindersPanel.preload(), SettingsScreen.preload(), KeyboardShortcutsDialog.preload()]);
});
beforeEach(() => {
  localStorage.clear();
  // The boards fit their columns to the window; jsdom lays nothing out to observe.
  globalThis.ResizeObserver ??= class {
    observe() {}
    unobserve() {}
    disconnect() {}
  };
  window.matchMedia ??= ((query: string) => ({ matches: false, media: query, addEventListener() {}, removeEventListener() {} })) as unknown as typeof window.matchMedia;
  // jsdom lays nothing out: give every element the size of a visible list.
  vi.spyOn(HTMLElement.prototype, "clientHeight", "get").mockReturnValue(600);
  vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockReturnValue(800);
  host = installTableHost(
    {
      notes: [noteRow(ALPHA, "Alpha", "<p>first body</p>", 0), noteRow(BETA, "Beta", "<p>second body with milk</p>", 1)],
      folders: [],
      user_settings: [],
      kanban_boards: [{ id: "0000000c-0000-4000-8000-00000000000c", name: "Board", position: 0 }],
      kanban_columns: [{ id: "0000000d-0000-4000-8000-00000000000d", board_id: "0000000c-0000-4000-8000-00000000000c", title: "To do", position: 0 }],
      tasks: [],
      reminders: [],
    },
    { HasAppLock: () => false, IsAutostartEnabled: () => false, GetVersion: () => "1.0.0" },
  );
});
afterEach(() => {
  host.uninstall();
  vi.restoreAllMocks();
});

async function showApp() {
  render(
    <CustomThemeProvider initialTheme={DEFAULT_THEME}>
      <ViewSwitch Dashboard={NotesPage} Boards={BoardsView} Reminders={RemindersPanel} Settings={SettingsScreen} Shortcuts={KeyboardShortcutsDialog} />
    </CustomThemeProvider>,
  );
  await waitFor(() => expect(shown()).toHaveLength(2));
}

const shown = () => screen.queryAllByTestId("note-row").map((r) => r.dataset.noteId);
const field = () => screen.getByLabelText("Search notes") as HTMLInputElement;
const taskbarTab = (name: string) => within(screen.getByTestId("taskbar")).getByRole("button", { name });
const boardsOpen = () => screen.getByTestId("boards-view").dataset.open === "true";
const escape = () => fireEvent.keyDown(document.activeElement ?? document.body, { key: "Escape" });
const ctrl = (key: string, shiftKey = false) => fireEvent.keyDown(document.body, { key, ctrlKey: true, shiftKey });

/** Each view: how it is opened from the taskbar, and whether it shows. */
const views: [string, () => boolean][] = [
  ["Tasks", boardsOpen],
  ["Reminders", () => screen.queryByTestId("reminders-panel") !== null],
  ["Settings", () => screen.queryByText("Settings", { selector: "h2, h1" }) !== null],
];

describe("switching the views over the dashboard", () => {
  it("keeps the committed search through every view, each closed with Escape, and Escape then clears the search", async () => {
    await showApp();
    const user = userEvent.setup();
    await user.type(field(), "milk{Enter}");
    await waitFor(() => expect(shown()).toEqual([BETA]));

    for (const [tab, isShown] of views) {
      fireEvent.click(taskbarTab(tab));
      await waitFor(() => expect(isShown()).toBe(true));
      expect(taskbarTab(tab).getAttribute("aria-current")).toBe("page");
      escape();
      await waitFor(() => expect(isShown()).toBe(false));
      expect(taskbarTab("Notes").getAttribute("aria-current")).toBe("page");
      expect(field().value).toBe("milk");
      expect(shown()).toEqual([BETA]);
    }

    // With no view left on top, Escape reaches the dashboard's chain.
    escape();
    await waitFor(() => expect(shown()).toEqual([ALPHA, BETA]));
    expect(field().value).toBe("");
  });

  it("goes from one view straight to another, and Notes closes them all", async () => {
    await showApp();
    fireEvent.click(taskbarTab("Reminders"));
    await waitFor(() => expect(screen.queryByTestId("reminders-panel")).not.toBeNull());
    fireEvent.click(taskbarTab("Tasks"));
    await waitFor(() => expect(boardsOpen()).toBe(true));
    expect(screen.queryByTestId("reminders-panel")).toBeNull();
    fireEvent.click(taskbarTab("Notes"));
    await waitFor(() => expect(boardsOpen()).toBe(false));
    expect(screen.getByTestId("taskbar")).toBeTruthy();
  });

  it("opens the views by key and by event over an open note, which keeps what was typed and is the one a task links", async () => {
    await showApp();
    fireEvent.click(within(screen.getAllByTestId("note-row").find((r) => r.dataset.noteId === ALPHA)!).getByTestId("note-open"));
    await waitFor(() => expect(screen.getByTestId("fake-editor").innerHTML).toBe("<p>first body</p>"));
    const area = screen.getByTestId("fake-editor");
    area.innerHTML = "<p>typed before the views</p>";
    fireEvent.input(area);

    // Ctrl+2 opens the boards, Ctrl+1 closes them.
    ctrl("2");
    await waitFor(() => expect(boardsOpen()).toBe(true));
    ctrl("1");
    await waitFor(() => expect(boardsOpen()).toBe(false));

    expect(screen.getByTestId("fake-editor").innerHTML).toBe("<p>typed before the views</p>");

    // The tray's and a reminder's "open reminders" arrive as this event.
    act(() => window.dispatchEvent(new CustomEvent("corvella:open-reminders")));
    await waitFor(() => expect(screen.queryByTestId("reminders-panel")).not.toBeNull());
    // A task made from the note's selection links the note open in the editor.
    act(() => window.dispatchEvent(new CustomEvent("corvella:create-task-from-selection", { detail: { text: "Call the plumber" } })));
    await waitFor(() => expect(host.tables.tasks).toEqual([expect.objectContaining({ text: "Call the plumber", linked_note_id: ALPHA })]));

    // The note's dialog stands above the panel: Escape closes it first, saving what was typed, then the panel.
    escape();
    await waitFor(() => expect(screen.queryByTestId("fake-editor")).toBeNull());
    expect(screen.queryByTestId("reminders-panel")).not.toBeNull();
    await waitFor(() => expect(host.tables.notes?.find((r) => r.id === ALPHA)?.content).toBe("<p>typed before the views</p>"));
    escape();
    await waitFor(() => expect(screen.queryByTestId("reminders-panel")).toBeNull());
    expect(shown()).toEqual([ALPHA, BETA]);
  });

  it("takes the command list away with a view, and it stays closed on the way back", async () => {
    await showApp();
    ctrl("/");
    await waitFor(() => expect(screen.queryByTestId("slash-commands")).not.toBeNull());
    fireEvent.click(taskbarTab("Tasks"));
    await waitFor(() => expect(boardsOpen()).toBe(true));
    expect(screen.queryByTestId("slash-commands")).toBeNull();
    fireEvent.click(taskbarTab("Notes"));
    await waitFor(() => expect(boardsOpen()).toBe(false));
    expect(screen.queryByTestId("slash-commands")).toBeNull();
    expect(field().value).toBe("/");

    // The Notes tab over the dashboard itself closes the list too.
    ctrl("/");
    await waitFor(() => expect(screen.queryByTestId("slash-commands")).not.toBeNull());
    fireEvent.click(taskbarTab("Notes"));
    expect(screen.queryByTestId("slash-commands")).toBeNull();
  });

  it("opens the shortcuts reference with Ctrl+Shift+? over the dashboard and closes it with Escape, keeping the search", async () => {
    await showApp();
    const user = userEvent.setup();
    await user.type(field(), "milk{Enter}");
    await waitFor(() => expect(shown()).toEqual([BETA]));
    field().blur();
    ctrl("?", true);
    expect(await screen.findByTestId("shortcuts-dialog")).toBeTruthy();
    escape();
    await waitFor(() => expect(screen.queryByTestId("shortcuts-dialog")).toBeNull());
    expect(field().value).toBe("milk");
    expect(shown()).toEqual([BETA]);
  });
});
