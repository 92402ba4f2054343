import type { Locator, Page } from "playwright-core";

/** The trash dialog, opened from the notebooks sidebar's "Trash". */
export class TrashDialog {
  readonly root: Locator;
  readonly entries: Locator;
  readonly empty: Locator;
  readonly closeButton: Locator;

  constructor(private readonly page: Page) {
    this.root = page.getByTestId("trash-dialog");
    this.entries = page.getByTestId("trash-entry");
    this.empty = page.getByTestId("trash-empty");
    this.closeButton = page.getByTestId("trash-close");
  }

  /** Shows the sidebar when it is hidden and clicks its "Trash". */
  async openFromSidebar(): Promise<void> {
    const sidebar = this.page.getByTestId("notebooks-sidebar");
    if (!(await sidebar.isVisible())) {
      await this.page.keyboard.press("Control+Shift+L");
      await sidebar.waitFor();
    }
    await sidebar.getByRole("button", { name: "Trash" }).click();
    await this.root.waitFor();
  }

  entry(title: string): Locator {
    return this.entries.filter({ has: this.page.getByTestId("trash-entry-title").getByText(title, { exact: true }) });
  }

  async restore(title: string): Promise<void> {
    await this.entry(title).getByTestId("trash-restore").click();
    await this.entry(title).waitFor({ state: "detached" });
  }

  async deleteForever(title: string): Promise<void> {
    await this.entry(title).getByTestId("trash-delete-forever").click();
    await this.entry(title).waitFor({ state: "detached" });
  }

  async close(): Promise<void> {
    await this.closeButton.click();
    await this.root.waitFor({ state: "detached" });
  }
}
