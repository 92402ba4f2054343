import type { Locator, Page } from "playwright-core";

/** The notebooks sidebar: the tree, its inline fields and row menus. */
export class NotebooksSidebar {
  readonly root: Locator;
  readonly rows: Locator;

  constructor(private readonly page: Page) {
    this.root = page.getByTestId("notebooks-sidebar");
    this.rows = page.getByTestId("notebook-row");
  }

  row(name: string): Locator {
    return this.rows.filter({ hasText: name });
  }

  async showWith(keys = "Control+Shift+L"): Promise<void> {
    await this.page.keyboard.press(keys);
    await this.root.waitFor();
  }

  private async name(text: string): Promise<void> {
    await this.page.getByTestId("notebook-name").fill(text);
    await this.page.getByTestId("notebook-name").press("Enter");
  }

  async create(name: string): Promise<void> {
    await this.page.getByTestId("new-notebook").click();
    await this.name(name);
    await this.row(name).waitFor();
  }

  async menu(name: string, item: string): Promise<void> {
    const row = this.row(name);
    await row.hover();
    await row.getByRole("button", { name: `Options for ${name}` }).click();
    await this.page.getByTestId("notebook-menu").getByRole("menuitem", { name: item }).click();
  }

  async createChild(parent: string, name: string): Promise<void> {
    await this.menu(parent, "New sub-notebook");
    await this.name(name);
    await this.row(name).waitFor();
  }

  /** Opens "Change icon" for a notebook; the panel stays open until an icon is chosen. */
  async iconPanel(name: string): Promise<Locator> {
    const row = this.row(name);
    await row.hover();
    await row.getByRole("button", { name: `Options for ${name}` }).click();
    await this.page.getByTestId("notebook-menu").getByRole("menuitem", { name: "Change icon" }).click();
    return this.page.getByTestId("icon-panel");
  }

  /** The icon a notebook's row shows (emoji or image), if any. */
  icon(name: string): Locator {
    return this.row(name).getByTestId("folder-icon");
  }

  /** A native drag of one row onto the middle of another ("into"). */
  async dragInto(name: string, target: string): Promise<void> {
    await this.row(name).dragTo(this.row(target));
  }
}
