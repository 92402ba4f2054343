// The dashboard as a user drives it over light rows: a note opens with its
// whole content read by id, what is typed survives a switch to another note,
// and the lists show the saved text without reading contents again.
import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { CustomThemeProvider, DEFAULT_THEME } from "../appearance";
import toast from "react-hot-toast";
import { installTableHost, type TableHost } from "../testing/tableHost";
import { DashboardToaster, dispatchUiEvent } from "../shell";
import { note } from "./notes.fixtures";
import { NotesPage } from "./NotesPage";

// The rich-text editor is other tests' work; a plain editable area stands in.
vi.mock("../editor/rich", async () => ({ Editor: (await import("../testing/FakeEditor")).FakeEditor }));
vi.mock("../editor/blocks", () => ({ BlockEditor: () => null }));
vi.mock("../editor/toolbar", () => ({ SelectionToolbar: () => null }));
vi.mock("../editor", async () => ({ ...(await vi.importActual("../editor")), NoteEditorPanel: (await import("../editor/panel")).NoteEditorPanel }));

const stored = [
  note("0000000a-0000-4000-8000-00000000000a", { title: "Alpha", content: "<p>first &amp; <b>bold</b> body</p>", position: 0 }),
  note("0000000b-0000-4000-8000-00000000000b", { title: "Beta", content: "<p>second body with milk</p>", position: 1 }),
];
const [alpha, beta] = stored as [(typeof stored)[0], (typeof stored)[0]];

let host: TableHost;
beforeEach(() => {
  localStorage.clear();
  // jsdom has no media queries; the toaster asks about reduced motion.
  window.matchMedia ??= ((query: string) => ({ matches: false, media: query, addEventListener() {}, removeEventListener() {} })) as unknown as typeof window.matchMedia;
  // jsdom lays nothing out: give every element the size of a visible list.
  vi.spyOn(HTMLElement.prototype, "clientHeight", "get").mockReturnValue(600);
  vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockReturnValue(800);
  host = installTableHost({ notes: stored.map(({ preview: _preview, ...row }) => row), folders: [], user_settings: [] });
});
afterEach(() => {
  toast.remove();
  host.uninstall();
  vi.restoreAllMocks();
});

const row = (id: string) => screen.getAllByTestId("note-row").find((r) => r.dataset.noteId === id) as HTMLElement;
const editorText = () => screen.getByTestId("fake-editor").innerHTML;
const storedContent = (id: string) => host.tables.notes?.find((r) => r.id === id)?.content;

async function showDashboard() {
  render(
    <CustomThemeProvider initialTheme={DEFAULT_THEME}>
      <NotesPage view="notes" onView={() => {}} onShortcuts={() => {}} onOpenNote={() => {}} />
      <DashboardToaster />
    </CustomThemeProvider>,
  );
  await waitFor(() => expect(screen.getAllByTestId("note-row")).toHaveLength(2));
}

function type(html: string) {
  const area = screen.getByTestId("fake-editor");
  area.innerHTML = html;
  fireEvent.input(area);
}

describe("the dashboard over light rows", () => {
  it("reads no contents for the list and draws each row from the host's preview", async () => {
    await showDashboard();
    const [options] = host.sent("DBSelect", "notes")[0] as [{ columns?: string[] }];
    expect(options.columns).toEqual(expect.arrayContaining(["id", "title", "preview"]));
    expect(options.columns).not.toContain("content");
    expect(row(alpha.id).textContent).toContain("first & bold body");
  });

  it("opens a note with its whole content, keeps what was typed through a switch, and saves it", async () => {
    await showDashboard();
    fireEvent.click(within(row(alpha.id)).getByTestId("note-open"));
    await waitFor(() => expect(editorText()).toBe(alpha.content));

    type("<p>first edit, typed</p>");
    fireEvent.click(within(row(beta.id)).getByTestId("note-open"));
    await waitFor(() => expect(editorText()).toBe(beta.content));
    await waitFor(() => expect(storedContent(alpha.id)).toBe("<p>first edit, typed</p>"));
    // The list shows the saved text, cut here as the host cuts it.
    await waitFor(() => expect(row(alpha.id).textContent).toContain("first edit, typed"));

    // Opening it again reads what was saved, not what was listed first.
    fireEvent.click(screen.getByTestId("note-close"));
    await waitFor(() => expect(screen.queryByTestId("fake-editor")).toBeNull());
    fireEvent.click(within(row(alpha.id)).getByTestId("note-open"));
    await waitFor(() => expect(editorText()).toBe("<p>first edit, typed</p>"));
  });

  it("opens a note whose save is still on its way with what was typed, not with the stored text", async () => {
    await showDashboard();
    const gate = host.hold((op, table) => op === "DBUpdate" && table === "notes");
    fireEvent.click(within(row(alpha.id)).getByTestId("note-open"));
    await waitFor(() => expect(editorText()).toBe(alpha.content));
    type("<p>typed while the store is slow</p>");
    fireEvent.click(screen.getByTestId("note-close"));
    await waitFor(() => expect(screen.queryByTestId("fake-editor")).toBeNull());

    fireEvent.click(within(row(alpha.id)).getByTestId("note-open"));
    await waitFor(() => expect(editorText()).toBe("<p>typed while the store is slow</p>"));
    expect(storedContent(alpha.id)).toBe(alpha.content);
    gate.release();
    await waitFor(() => expect(storedContent(alpha.id)).toBe("<p>typed while the store is slow</p>"));
  });

  it("undoes an edit by writing back the whole content the editor opened with", async () => {
    await showDashboard();
    fireEvent.click(within(row(beta.id)).getByTestId("note-open"));
    await waitFor(() => expect(editorText()).toBe(beta.content));
    type("<p>changed</p>");
    fireEvent.click(screen.getByTestId("note-close"));
    await waitFor(() => expect(storedContent(beta.id)).toBe("<p>changed</p>"));

    fireEvent.keyDown(document.body, { key: "z", ctrlKey: true });
    await waitFor(() => expect(storedContent(beta.id)).toBe(beta.content));
    await waitFor(() => expect(row(beta.id).textContent).toContain("second body with milk"));
  });

  it("searches the contents it reads in the background, as the list always matched", async () => {
    await showDashboard();
    const shown = () => screen.queryAllByTestId("note-row").map((r) => r.dataset.noteId);
    const user = userEvent.setup();
    await user.type(screen.getByLabelText("Search notes"), "milk{Enter}");
    await waitFor(() => expect(shown()).toEqual([beta.id]));
    await user.clear(screen.getByLabelText("Search notes"));
    await user.type(screen.getByLabelText("Search notes"), "bold &{Enter}");
    await waitFor(() => expect(shown()).toEqual([alpha.id]));
    // Markup is not text: "span" and "amp" match nothing.
    await user.clear(screen.getByLabelText("Search notes"));
    await user.type(screen.getByLabelText("Search notes"), "amp{Enter}");
    await waitFor(() => expect(screen.getAllByText("No notes match your search").length).toBeGreaterThan(0));
  });

  it.each([
    ["Backspace", "{Backspace}{Backspace}{Backspace}", ""],
    ["selecting all and deleting", "{Control>}a{/Control}{Delete}", ""],
    ["spaces typed over it", "{Control>}a{/Control}  ", "  "],
  ])("shows every note again once the search field is emptied with %s", async (_, keys, left) => {
    await showDashboard();
    const shown = () => screen.queryAllByTestId("note-row").map((r) => r.dataset.noteId);
    const user = userEvent.setup();
    const field = screen.getByLabelText("Search notes");
    await user.type(field, "zzz{Enter}");
    await waitFor(() => expect(screen.getAllByText("No notes match your search").length).toBeGreaterThan(0));
    await user.type(field, keys);
    expect((field as HTMLInputElement).value).toBe(left);
    await waitFor(() => expect(shown()).toEqual([alpha.id, beta.id]));
    expect(screen.queryByText("No notes match your search")).toBeNull();
  });
});

describe("the slash command", () => {
  it("offers every note as a file and then empties the search, also one committed before", async () => {
    URL.createObjectURL ??= () => "blob:notes";
    URL.revokeObjectURL ??= () => {};
    const offered: string[] = [];
    vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (this: HTMLAnchorElement) {
      offered.push(this.download);
    });
    await showDashboard();
    const shown = () => screen.queryAllByTestId("note-row").map((r) => r.dataset.noteId);
    const user = userEvent.setup();
    const field = screen.getByLabelText("Search notes") as HTMLInputElement;
    await user.type(field, "milk{Enter}");
    await waitFor(() => expect(shown()).toEqual([beta.id]));

    // Typed over the committed text: the field is never empty on the way.
    await user.type(field, "{Control>}a{/Control}/download{Enter}");
    await waitFor(() => expect(offered).toEqual(["all-notes.md"]));
    await waitFor(() => expect(field.value).toBe(""));
    await waitFor(() => expect(shown()).toEqual([alpha.id, beta.id]));
  });
});

describe("a change made to the open note elsewhere", () => {
  const opened = "2026-12-02T09:00:00.000Z";
  const clipped = "2026-12-02T09:00:40Z";
  const notesUpdated = () => host.sent("DBUpdate", "notes") as [Record<string, unknown>, { expected_updated_at?: string | null }][];
  const lastSave = () => notesUpdated().filter(([values]) => "content" in values).at(-1);

  /** Alpha open in the editor, as stored at `opened`. */
  async function openAlpha() {
    host.tables.notes!.find((r) => r.id === alpha.id)!.updated_at = opened;
    await showDashboard();
    fireEvent.click(within(row(alpha.id)).getByTestId("note-open"));
    await waitFor(() => expect(editorText()).toBe(alpha.content));
  }
  /** The clipper appends to alpha and the host says so. */
  function clip() {
    Object.assign(host.tables.notes!.find((r) => r.id === alpha.id)!, { content: `${alpha.content}\n\n<p>clipped</p>`, updated_at: clipped });
    dispatchUiEvent("corvella:notes-changed-elsewhere", { ids: [alpha.id] });
  }
  const save = () => fireEvent.keyDown(screen.getByTestId("fake-editor"), { key: "s", ctrlKey: true });

  it("is shown at once when nothing was typed, and the next save starts from it", async () => {
    await openAlpha();
    clip();
    await waitFor(() => expect(editorText()).toBe(`${alpha.content}\n\n<p>clipped</p>`));
    expect(screen.queryByText(/changed elsewhere/)).toBeNull();

    type("<p>clipped, then edited</p>");
    save();
    await waitFor(() => expect(storedContent(alpha.id)).toBe("<p>clipped, then edited</p>"));
    expect(lastSave()?.[1].expected_updated_at).toBe(clipped);
  });

  it("keeps what was typed, says where the other text went, and saves from the stamp it opened", async () => {
    await openAlpha();
    type("<p>typed before the clip</p>");
    clip();
    expect(await screen.findByText("This note was changed elsewhere; the other text is in History")).toBeTruthy();
    expect(editorText()).toBe("<p>typed before the clip</p>");
    // Saved at once, naming the stamp the editor opened: the host keeps the clipped text as a version.
    await waitFor(() => expect(storedContent(alpha.id)).toBe("<p>typed before the clip</p>"));
    expect(lastSave()?.[1].expected_updated_at).toBe(opened);

    type("<p>typed before the clip, and more</p>");
    save();
    await waitFor(() => expect(storedContent(alpha.id)).toBe("<p>typed before the clip, and more</p>"));
    expect(lastSave()?.[1].expected_updated_at).not.toBe(opened);
  });

  it("leaves an editor holding another note alone", async () => {
    await openAlpha();
    type("<p>mine</p>");
    dispatchUiEvent("corvella:notes-changed-elsewhere", { ids: [beta.id] });
    save();
    await waitFor(() => expect(storedContent(alpha.id)).toBe("<p>mine</p>"));
    expect(screen.queryByText(/changed elsewhere/)).toBeNull();
    expect(lastSave()?.[1].expected_updated_at).toBe(opened);
  });
});
