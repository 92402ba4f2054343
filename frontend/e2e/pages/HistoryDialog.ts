import type { Locator, Page } from "playwright-core";

/** The history dialog of the note open in the main editor. */
export class HistoryDialog {
  readonly root: Locator;
  readonly title: Locator;
  readonly versions: Locator;
  readonly preview: Locator;
  readonly restoreButton: Locator;

  constructor(private readonly page: Page) {
    this.root = page.getByTestId("history-dialog");
    this.title = page.getByTestId("history-title");
    this.versions = page.getByTestId("history-version");
    this.preview = page.getByTestId("history-preview");
    this.restoreButton = page.getByTestId("history-restore");
  }

  /** What the palette's "History of current note" sends. */
  async open(): Promise<void> {
    await this.page.evaluate(() => window.dispatchEvent(new CustomEvent("corvella:open-history")));
    await this.root.waitFor();
  }
}
