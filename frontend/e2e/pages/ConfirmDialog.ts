import type { Locator, Page } from "playwright-core";

/** The dialog behind window.corvellaUi.confirmAction. */
export class ConfirmDialog {
  readonly root: Locator;
  readonly message: Locator;
  readonly ok: Locator;
  readonly cancel: Locator;
  readonly backdrop: Locator;

  constructor(private readonly page: Page) {
    this.root = page.getByTestId("confirm-dialog");
    this.message = page.getByTestId("confirm-message");
    this.ok = page.getByTestId("confirm-ok");
    this.cancel = page.getByTestId("confirm-cancel");
    this.backdrop = page.getByTestId("confirm-dialog-backdrop");
  }

  /**
   * Asks for a confirmation and waits until the dialog shows this message.
   * Resolves with a promise of the answer, so the caller can act before awaiting it.
   */
  async ask(message: string, shown = message): Promise<{ answer: Promise<boolean> }> {
    const answer = this.page.evaluate((message) => window.corvellaUi!.confirmAction(message), message);
    // Keeps a rejection from going unhandled before the caller awaits it.
    answer.catch(() => {});
    await this.message.filter({ hasText: shown }).waitFor();
    return { answer };
  }

  /** A click on the backdrop near its top-left corner, away from the dialog. */
  async clickBackdrop(): Promise<void> {
    await this.backdrop.click({ position: { x: 5, y: 5 } });
  }

  async okHasFocus(): Promise<boolean> {
    return this.ok.evaluate((button) => button === document.activeElement);
  }
}
