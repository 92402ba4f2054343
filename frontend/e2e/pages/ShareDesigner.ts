import type { Download, Locator, Page } from "playwright-core";

/** The share-as-image designer. */
export class ShareDesigner {
  readonly root: Locator;
  readonly card: Locator;
  readonly downloadButton: Locator;
  readonly shareButton: Locator;

  constructor(private readonly page: Page) {
    this.root = page.getByTestId("share-dialog");
    this.card = page.getByTestId("share-card");
    this.downloadButton = page.getByTestId("share-download");
    this.shareButton = page.getByTestId("share-share");
  }

  ratio(ratio: string): Locator {
    return this.page.getByTestId(`share-ratio-${ratio}`);
  }

  theme(name: string): Locator {
    return this.root.getByRole("button", { name, exact: true });
  }

  /** The card's size in CSS pixels as laid out. */
  async cardSize(): Promise<{ width: number; height: number }> {
    return this.card.evaluate((card) => {
      const box = card.getBoundingClientRect();
      return { width: box.width, height: box.height };
    });
  }

  async download(): Promise<Download> {
    const download = this.page.waitForEvent("download");
    await this.downloadButton.click();
    return download;
  }
}
