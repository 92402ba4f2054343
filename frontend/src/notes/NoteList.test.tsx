import { DragDropContext } from "@hello-pangea/dnd";
import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { NoteRow } from "../data";
import type { ListedNote } from "./noteRecords";
import { NoteList, type NoteListProps } from "./NoteList";
import { note, searchOver } from "./notes.fixtures";
import { SearchTexts, type NoteSearch } from "./searchTexts";

const notes = [
  note("a", { title: "Alpha plan", content: "<p>first <b>milk</b> run</p>", position: 1 }),
  note("b", { title: "", content: "beta body", position: 0, pinned: true }),
  note("c", { title: "<i>Gamma</i>", content: "milk again", position: 2 }),
];

function renderList({ search = "", ...props }: Omit<Partial<NoteListProps>, "search"> & { search?: string | NoteSearch } = {}) {
  const handlers = { onOpen: vi.fn(), onDelete: vi.fn(), onSelect: vi.fn(), onTag: vi.fn() };
  render(
    <DragDropContext onDragEnd={() => {}}>
      <NoteList listId="unpinned-notes" title="Notes" notes={notes} search={typeof search === "string" ? searchOver(notes, search) : search} sortMode="custom" selection={new Set()} folderHover={false} {...handlers} {...props} />
    </DragDropContext>,
  );
  return handlers;
}

const rows = () => screen.queryAllByTestId("note-row");
const row = (id: string) => rows().find((r) => r.dataset.noteId === id) as HTMLElement;

// jsdom lays nothing out: give every element the size of a visible list.
beforeEach(() => {
  vi.spyOn(HTMLElement.prototype, "clientHeight", "get").mockReturnValue(600);
  vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockReturnValue(400);
});
afterEach(() => vi.restoreAllMocks());

describe("NoteList", () => {
  it("shows the notes sorted, with their titles, and Untitled for a blank one", () => {
    renderList();
    expect(rows().map((r) => r.dataset.noteId)).toEqual(["b", "a", "c"]);
    expect(screen.getAllByTestId("note-title").map((t) => t.textContent)).toEqual(["Untitled", "Alpha plan", "Gamma"]);
    expect(within(row("b")).getByLabelText("Pinned")).toBeTruthy();
  });

  it("shows only the matching notes and marks every search word", () => {
    renderList({ search: "milk" });
    expect(rows().map((r) => r.dataset.noteId)).toEqual(["a", "c"]);
    expect([...row("c").querySelectorAll("mark")].map((m) => m.textContent)).toEqual(["milk"]);
  });

  it.each<[string, string[], [string, boolean] | null]>([
    ["a plain click opens the note", [], null],
    ["Ctrl-click selects", ["Control"], ["a", false]],
    ["Cmd-click selects", ["Meta"], ["a", false]],
    ["Shift-click selects a range", ["Shift"], ["a", true]],
  ])("%s", async (_case, held, selected) => {
    const h = renderList();
    const user = userEvent.setup();
    for (const key of held) await user.keyboard(`{${key}>}`);
    await user.click(within(row("a")).getByTestId("note-open"));
    if (selected) {
      expect(h.onSelect).toHaveBeenCalledWith(...selected);
      expect(h.onOpen).not.toHaveBeenCalled();
    } else {
      expect(h.onOpen).toHaveBeenCalledWith(notes[0]);
      expect(h.onSelect).not.toHaveBeenCalled();
    }
  });

  it("toggles the selection with the box and marks a selected row", async () => {
    const h = renderList({ selection: new Set(["c"]) });
    await userEvent.click(within(row("a")).getByRole("checkbox"));
    expect(h.onSelect).toHaveBeenCalledWith("a", false);
    expect(h.onOpen).not.toHaveBeenCalled();
    expect(row("c").dataset.selected).toBe("true");
    expect((within(row("c")).getByRole("checkbox") as HTMLInputElement).checked).toBe(true);
  });

  it("asks to delete the note from its delete button", async () => {
    const h = renderList();
    await userEvent.click(within(row("c")).getByRole("button", { name: "Delete note" }));
    expect(h.onDelete).toHaveBeenCalledWith(notes[2]);
    expect(h.onOpen).not.toHaveBeenCalled();
  });

  it("opens a note from the keyboard", async () => {
    const h = renderList();
    within(row("a")).getByTestId("note-open").focus();
    await userEvent.keyboard("{Enter}");
    expect(h.onOpen).toHaveBeenCalledWith(notes[0]);
  });

  it.each([
    ["an empty list", [], "", "No notes yet"],
    ["a search without matches", notes, "zebra", "No notes match your search"],
    ["a search still reading contents", notes, new SearchTexts().search(["zebra"], false), "Searching notes…"],
  ])("shows an empty state for %s", (_case, list: (NoteRow & ListedNote)[], search: string | NoteSearch, text) => {
    renderList({ notes: list, search });
    expect(screen.getByText(text)).toBeTruthy();
    expect(rows()).toHaveLength(0);
  });

  it("puts only the rows in view into the page for a long list", () => {
    const many = Array.from({ length: 10_000 }, (_, i) => note(`n${i}`, { title: `Note ${i}`, position: i }));
    renderList({ notes: many });
    expect(rows().length).toBeGreaterThan(5);
    expect(rows().length).toBeLessThan(40);
    expect(rows()[0]?.dataset.noteId).toBe("n0");
  });
});
