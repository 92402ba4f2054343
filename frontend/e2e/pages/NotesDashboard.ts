import type { Locator, Page } from "playwright-core";
import { NoteEditor } from "./NoteEditor";

/** The notes dashboard: the search field, the two lists and the new-note button. */
export class NotesDashboard {
  readonly search: Locator;
  readonly newNoteButton: Locator;
  readonly rows: Locator;
  readonly count: Locator;
  readonly undoButton: Locator;
  readonly editor: NoteEditor;

  constructor(private readonly page: Page) {
    this.search = page.getByTestId("search-input");
    this.newNoteButton = page.getByTestId("new-note");
    this.rows = page.getByTestId("note-row");
    this.count = page.getByTestId("note-count");
    this.undoButton = page.getByTestId("undo");
    this.editor = new NoteEditor(page);
  }

  /** The row of the note with this id. */
  row(id: string): Locator {
    return this.page.locator(`[data-testid="note-row"][data-note-id="${id}"]`);
  }

  /** The row whose title shows this text. */
  rowTitled(title: string): Locator {
    return this.rows.filter({ has: this.page.getByTestId("note-title").getByText(title, { exact: true }) });
  }

  /** Clicks a note's row and waits for its editor: the note's content is read before the editor shows. */
  async openNote(title: string): Promise<void> {
    await this.rowTitled(title).click();
    await this.editor.content.waitFor();
  }

  /** Titles in the order shown, pinned list first. */
  async titles(): Promise<string[]> {
    return this.page.getByTestId("note-title").allInnerTexts();
  }

  list(which: "pinned-notes" | "unpinned-notes"): Locator {
    return this.page.getByTestId(`note-list-${which}`);
  }

  async sortBy(mode: "date" | "name" | "custom"): Promise<void> {
    await this.page.getByTestId(`sort-${mode}`).first().click();
  }

  async searchFor(text: string): Promise<void> {
    await this.search.fill(text);
    await this.search.press("Enter");
  }

  async deleteNote(title: string): Promise<void> {
    const row = this.rowTitled(title);
    await row.hover();
    await row.getByRole("button", { name: "Delete note" }).click();
  }
}
