import type { Locator, Page } from "playwright-core";

/** Tags wherever the dashboard shows them: the open note's field, the rows, the filter chip and the sidebar's section. */
export class NoteTags {
  readonly field: Locator;
  readonly suggestions: Locator;
  readonly editorChips: Locator;
  readonly filterChip: Locator;
  readonly sidebar: Locator;

  constructor(private readonly page: Page) {
    this.field = page.getByRole("combobox", { name: "Add tag" });
    this.suggestions = page.getByTestId("tag-suggestions").getByRole("option");
    this.editorChips = page.getByTestId("note-tags").getByTestId("tag-chip");
    this.filterChip = page.getByTestId("tag-filter");
    this.sidebar = page.getByTestId("sidebar-tags");
  }

  /** The names the open note's chips show, in order. */
  async onNote(): Promise<string[]> {
    return this.editorChips.evaluateAll((chips) => chips.map((c) => c.getAttribute("data-tag") ?? ""));
  }

  rowChip(row: Locator, name: string): Locator {
    return row.getByRole("button", { name: `Filter by tag ${name}`, exact: true });
  }

  sidebarTag(name: string): Locator {
    return this.sidebar.locator(`[data-testid="sidebar-tag"][data-tag="${name}"]`);
  }

  /** "Rename" from a sidebar tag's menu, the new name typed and Enter pressed. */
  async renameInSidebar(from: string, to: string): Promise<void> {
    const tag = this.sidebarTag(from);
    await tag.hover();
    await tag.getByRole("button", { name: `Options for tag ${from}` }).click();
    await this.page.getByTestId("tag-menu").getByRole("menuitem", { name: "Rename" }).click();
    const field = this.page.getByLabel(`New name for tag ${from}`);
    await field.fill(to);
    await field.press("Enter");
  }
}
