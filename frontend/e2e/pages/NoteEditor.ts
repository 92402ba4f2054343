import type { Locator, Page } from "playwright-core";

/** The note editor panel, as a dialog or a pane. */
export class NoteEditor {
  readonly panel: Locator;
  readonly title: Locator;
  readonly content: Locator;
  readonly status: Locator;
  readonly closeButton: Locator;
  readonly pinButton: Locator;

  constructor(page: Page) {
    this.panel = page.getByTestId("note-editor-panel");
    this.title = page.getByTestId("note-title-input");
    this.content = this.panel.getByTestId("rich-editor");
    this.status = page.getByTestId("note-status");
    this.closeButton = page.getByTestId("note-close");
    this.pinButton = page.getByTestId("note-pin");
  }

  async typeTitle(text: string): Promise<void> {
    await this.title.click();
    await this.title.pressSequentially(text);
  }

  async typeContent(text: string): Promise<void> {
    await this.content.click();
    await this.content.pressSequentially(text);
  }

  async close(): Promise<void> {
    await this.closeButton.click();
  }
}
