import type { Locator, Page } from "playwright-core";

/** "Import notes…": the choice of what to import, then the report or the failure. */
export class ImportNotes {
  readonly choose: Locator;
  readonly source: Locator;
  readonly report: Locator;
  readonly summary: Locator;
  readonly losses: Locator;
  readonly failed: Locator;
  readonly failure: Locator;

  constructor(page: Page) {
    this.choose = page.getByRole("dialog", { name: "Import notes" });
    this.source = this.choose.getByRole("combobox", { name: "Source" });
    this.report = page.getByRole("dialog", { name: "Import report" });
    this.summary = this.report.getByTestId("import-summary");
    this.losses = this.report.getByRole("list", { name: "What was left out" }).getByRole("listitem");
    this.failed = page.getByRole("dialog", { name: "Nothing was imported" });
    this.failure = this.failed.getByTestId("import-failure");
  }

  /** Picks the source and the kind of thing; the host's dialog answers what the test set. */
  async start(kind: "A file…" | "A folder…", source = "Detect from the content"): Promise<void> {
    await this.source.selectOption({ label: source });
    await this.choose.getByRole("button", { name: kind }).click();
  }

  reportButton(name: "Copy report" | "Move the imported notes to the trash" | "Close"): Locator {
    return this.report.getByRole("button", { name, exact: true });
  }
}
