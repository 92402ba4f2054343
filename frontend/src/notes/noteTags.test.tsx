// Tags on the dashboard as a user works them: a chip filters the lists (with
// a folder and with a search), the sidebar renames a tag on every note as one
// step undo takes back and deletes it after asking, "/tag name" and the
// palette's command filter, and a stored value that is no list shows nothing.
import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import toast from "react-hot-toast";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { CustomThemeProvider, DEFAULT_THEME } from "../appearance";
import { installTableHost, type TableHost } from "../testing/tableHost";
import { DashboardToaster, dispatchUiEvent } from "../shell";
import { ConfirmDialog } from "../shell";
import { note } from "./notes.fixtures";
import { NotesPage } from "./NotesPage";

vi.mock("../editor/rich", async () => ({ Editor: (await import("../testing/FakeEditor")).FakeEditor }));
vi.mock("../editor/blocks", () => ({ BlockEditor: () => null }));
vi.mock("../editor/toolbar", () => ({ SelectionToolbar: () => null }));
vi.mock("../editor", async () => ({ ...(await vi.importActual("../editor")), NoteEditorPanel: (await import("../editor/panel")).NoteEditorPanel }));

const FOLDER = "000000f1-0000-4000-8000-0000000000f1";
const id = (n: number) => `0000000${n}-0000-4000-8000-00000000000${n}`;
const stored = [
  note(id(1), { title: "Pay rent", content: "<p>bank</p>", position: 0, tags: '["Money","home"]', folder_id: FOLDER }),
  note(id(2), { title: "Buy milk", content: "<p>shop</p>", position: 1, tags: '["home","errand","weekly","later","extra"]' }),
  note(id(3), { title: "Taxes", content: "<p>forms for money</p>", position: 2, tags: '["money"]', folder_id: FOLDER }),
  note(id(4), { title: "Broken", content: "<p>odd</p>", position: 3, tags: "{not a list" }),
];

let host: TableHost;
beforeEach(() => {
  localStorage.clear();
  localStorage.setItem("notes-view-mode", "sidebar");
  window.history.replaceState(null, "", "/dashboard");
  window.matchMedia ??= ((query: string) => ({ matches: false, media: query, addEventListener() {}, removeEventListener() {} })) as unknown as typeof window.matchMedia;
  vi.spyOn(HTMLElement.prototype, "clientHeight", "get").mockReturnValue(600);
  vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockReturnValue(800);
  host = installTableHost({
    notes: stored.map(({ preview: _preview, ...row }) => row),
    folders: [{ id: FOLDER, name: "Bills", user_id: stored[0]!.user_id, created_at: "2026-12-01T10:00:00.000Z", position: 0, parent_id: null, color: null, icon: null, icon_size: null }],
    user_settings: [],
  });
});
afterEach(() => {
  toast.remove();
  host.uninstall();
  vi.restoreAllMocks();
});

async function showDashboard() {
  render(
    <CustomThemeProvider initialTheme={DEFAULT_THEME}>
      <NotesPage view="notes" onView={() => {}} onShortcuts={() => {}} onOpenNote={() => {}} />
      <DashboardToaster />
      <ConfirmDialog />
    </CustomThemeProvider>,
  );
  await waitFor(() => expect(screen.getAllByTestId("note-row")).toHaveLength(4));
}

const shown = () => screen.queryAllByTestId("note-row").map((r) => r.dataset.noteId);
const row = (n: number) => screen.getAllByTestId("note-row").find((r) => r.dataset.noteId === id(n)) as HTMLElement;
const rowChips = (n: number) => within(row(n)).queryAllByTestId("tag-chip").map((c) => c.dataset.tag);
const storedTags = (n: number) => host.tables.notes?.find((r) => r.id === id(n))?.tags;
const sidebarTags = () =>
  within(screen.getByTestId("sidebar-tags"))
    .queryAllByTestId("sidebar-tag")
    .map((t) => t.textContent);
const filterChip = () => screen.queryByTestId("tag-filter")?.textContent ?? null;

describe("tags on the dashboard", () => {
  it("shows up to three chips a row and +N for the rest, and nothing for a stored value that is no list", async () => {
    await showDashboard();
    expect(rowChips(2)).toEqual(["home", "errand", "weekly"]);
    expect(within(row(2)).getByTestId("row-tags-more").textContent).toBe("+22 more tags: later, extra");
    expect(rowChips(4)).toEqual([]);
    expect(row(4).textContent).toContain("Broken");
  });

  it("filters to a chip's tag, together with the folder and the search, until the filter chip is removed", async () => {
    const user = userEvent.setup();
    await showDashboard();
    await user.click(within(row(1)).getByRole("button", { name: "Filter by tag home" }));
    await waitFor(() => expect(shown()).toEqual([id(1), id(2)]));
    expect(filterChip()).toBe("home");

    // The folder narrows it further, and the tag filter stays.
    await user.click(within(screen.getByTestId("notebooks-sidebar")).getByText("Bills"));
    await waitFor(() => expect(shown()).toEqual([id(1)]));

    // Another tag in the same folder, in any case, with a search on top.
    await user.click(within(row(1)).getByRole("button", { name: "Filter by tag Money" }));
    await waitFor(() => expect(shown()).toEqual([id(1), id(3)]));
    await user.type(screen.getByLabelText("Search notes"), "taxes{Enter}");
    await waitFor(() => expect(shown()).toEqual([id(3)]));

    await user.click(screen.getByRole("button", { name: "Stop filtering by tag Money" }));
    await user.click(screen.getByRole("button", { name: "Clear search" }));
    await waitFor(() => expect(shown()).toEqual([id(1), id(3)]));
    expect(filterChip()).toBeNull();
  });

  it("finds a tag by its name in the list search, and #name only that tag", async () => {
    const user = userEvent.setup();
    await showDashboard();
    const search = screen.getByLabelText("Search notes");
    await user.type(search, "errand{Enter}");
    await waitFor(() => expect(shown()).toEqual([id(2)]));
    await user.clear(search);
    // "money" is also in a note's text; "#money" asks for the tag alone.
    await user.type(search, "#MONEY{Enter}");
    await waitFor(() => expect(shown()).toEqual([id(1), id(3)]));
    await user.clear(search);
    await user.type(search, "#mon{Enter}");
    await waitFor(() => expect(screen.getAllByText("No notes match your search").length).toBeGreaterThan(0));
  });

  it("counts each tag in the sidebar by name, filters on a click, and renames it on every note as one step undo takes back", async () => {
    const user = userEvent.setup();
    await showDashboard();
    expect(sidebarTags()).toEqual(["errand1", "extra1", "home2", "later1", "Money2", "weekly1"]);
    await user.click(screen.getByRole("button", { name: /^Money/ }));
    await waitFor(() => expect(shown()).toEqual([id(1), id(3)]));

    await user.click(screen.getByRole("button", { name: "Options for tag Money" }));
    await user.click(screen.getByRole("menuitem", { name: "Rename" }));
    const field = screen.getByLabelText("New name for tag Money");
    await user.clear(field);
    await user.type(field, "Finance{Enter}");

    await waitFor(() => expect(storedTags(1)).toBe('["Finance","home"]'));
    expect(storedTags(3)).toBe('["Finance"]');
    expect(sidebarTags()).toContain("Finance2");
    // The filter follows the new name, and focus is back on the tag's row.
    expect(filterChip()).toBe("Finance");
    expect(document.activeElement).toBe(screen.getByRole("button", { name: "Finance, 2 notes" }));
    expect(shown()).toEqual([id(1), id(3)]);

    await user.click(screen.getByRole("button", { name: "Undo" }));
    await waitFor(() => expect(storedTags(1)).toBe('["Money","home"]'));
    expect(storedTags(3)).toBe('["money"]');
    expect(filterChip()).toBe("Money");
    expect(sidebarTags()).toContain("Money2");
  });

  it("refuses a bad new name in the sidebar with a toast and keeps the field", async () => {
    const user = userEvent.setup();
    await showDashboard();
    await user.click(screen.getByRole("button", { name: "Options for tag home" }));
    await user.click(screen.getByRole("menuitem", { name: "Rename" }));
    const field = screen.getByLabelText("New name for tag home");
    await user.clear(field);
    await user.type(field, "a,b{Enter}");
    expect(await screen.findByText("A tag name cannot contain a comma")).toBeTruthy();
    expect(screen.getByLabelText("New name for tag home")).toBeTruthy();
    expect(storedTags(2)).toBe('["home","errand","weekly","later","extra"]');
  });

  it("deletes a tag from every note only after the user confirms", async () => {
    const user = userEvent.setup();
    await showDashboard();
    const remove = async () => {
      await user.click(screen.getByRole("button", { name: "Options for tag home" }));
      await user.click(screen.getByRole("menuitem", { name: "Delete" }));
      expect(screen.getByTestId("confirm-message").textContent).toBe('Remove the tag "home" from 2 notes? The notes stay.');
    };
    await remove();
    await user.click(screen.getByTestId("confirm-cancel"));
    expect(storedTags(1)).toBe('["Money","home"]');

    await remove();
    await user.click(screen.getByTestId("confirm-ok"));
    await waitFor(() => expect(storedTags(1)).toBe('["Money"]'));
    expect(storedTags(2)).toBe('["errand","weekly","later","extra"]');
    expect(sidebarTags()).not.toContain("home2");
    // Notes without the tag are not written.
    expect(host.sent("DBUpdate", "notes").filter(([values]) => "tags" in (values as object))).toHaveLength(2);
  });

  it("filters with /tag name in any case, and says so when no note has the tag", async () => {
    const user = userEvent.setup();
    await showDashboard();
    const search = screen.getByLabelText("Search notes");
    // Chosen from the command list, "/tag" waits for the name.
    await user.type(search, "/ta");
    expect(within(screen.getByTestId("slash-commands")).getByRole("option").textContent).toContain("/tag");
    await user.keyboard("{Enter}");
    expect((search as HTMLInputElement).value).toBe("/tag ");
    await user.type(search, "HOME{Enter}");
    await waitFor(() => expect(shown()).toEqual([id(1), id(2)]));
    expect(filterChip()).toBe("home");
    expect((search as HTMLInputElement).value).toBe("");
    await user.type(search, "/tag nothing{Enter}");
    expect(await screen.findByText('No note has the tag "nothing"')).toBeTruthy();
    expect(filterChip()).toBe("home");
  });

  it("filters and renames from the palette's commands with the keyboard", async () => {
    const user = userEvent.setup();
    await showDashboard();
    act(() => dispatchUiEvent("corvella:tag-command", { command: "filter" }));
    await user.keyboard("err");
    expect(screen.getAllByTestId("tag-chooser-option").map((o) => o.textContent)).toEqual(["#errand1"]);
    await user.keyboard("{Enter}");
    await waitFor(() => expect(shown()).toEqual([id(2)]));
    expect(screen.queryByTestId("tag-command")).toBeNull();

    act(() => dispatchUiEvent("corvella:tag-command", { command: "rename" }));
    await user.keyboard("{ArrowDown}{Enter}");
    const name = screen.getByLabelText("New name");
    expect((name as HTMLInputElement).value).toBe("extra");
    await user.clear(name);
    await user.type(name, "Bonus{Enter}");
    await waitFor(() => expect(storedTags(2)).toBe('["home","errand","weekly","later","Bonus"]'));
    expect(screen.queryByTestId("tag-command")).toBeNull();
  });

  it("shows a rename in the open note's editor, whose next save keeps it", async () => {
    const user = userEvent.setup();
    await showDashboard();
    fireEvent.click(within(row(1)).getByTestId("note-open"));
    await waitFor(() => expect(screen.getByTestId("fake-editor").innerHTML).toBe("<p>bank</p>"));
    const editorChips = () => within(screen.getByTestId("note-tags")).queryAllByTestId("tag-chip").map((c) => c.dataset.tag);
    expect(editorChips()).toEqual(["Money", "home"]);

    act(() => dispatchUiEvent("corvella:tag-command", { command: "rename" }));
    await user.keyboard("money{Enter}");
    await user.clear(screen.getByLabelText("New name"));
    await user.type(screen.getByLabelText("New name"), "Finance{Enter}");
    await waitFor(() => expect(editorChips()).toEqual(["Finance", "home"]));

    const area = screen.getByTestId("fake-editor");
    area.innerHTML = "<p>bank, paid</p>";
    fireEvent.input(area);
    fireEvent.click(screen.getByTestId("note-close"));
    await waitFor(() => expect(host.tables.notes?.find((r) => r.id === id(1))?.content).toBe("<p>bank, paid</p>"));
    expect(storedTags(1)).toBe('["Finance","home"]');
  });

  it("repairs a stored value that is no list when its note is saved", async () => {
    await showDashboard();
    fireEvent.click(within(row(4)).getByTestId("note-open"));
    await waitFor(() => expect(screen.getByTestId("fake-editor").innerHTML).toBe("<p>odd</p>"));
    expect(within(screen.getByTestId("note-tags")).queryAllByTestId("tag-chip")).toEqual([]);
    const area = screen.getByTestId("fake-editor");
    area.innerHTML = "<p>odd, fixed</p>";
    fireEvent.input(area);
    fireEvent.click(screen.getByTestId("note-close"));
    await waitFor(() => expect(storedTags(4)).toBe("[]"));
  });
});
