import type { Locator, Page } from "playwright-core";

/** The settings dialog that sets, changes and removes the app lock password. */
export class AppLockDialog {
  readonly root: Locator;
  readonly current: Locator;
  readonly next: Locator;
  readonly submit: Locator;
  readonly remove: Locator;
  readonly close: Locator;

  constructor(private readonly page: Page) {
    this.root = page.getByTestId("app-lock-dialog");
    this.current = page.getByTestId("app-lock-current");
    this.next = page.getByTestId("app-lock-new");
    this.submit = page.getByTestId("app-lock-submit");
    this.remove = page.getByTestId("app-lock-remove");
    this.close = page.getByTestId("app-lock-close");
  }

  /** Opens the dialog the way the app's settings do: with a window event. */
  async open(): Promise<void> {
    await this.page.evaluate(() => window.dispatchEvent(new CustomEvent("corvella:open-lock-settings")));
    await this.root.waitFor();
  }

  /** The text the user reads as this field's name: its label, else its placeholder. */
  async fieldName(field: Locator): Promise<string> {
    return field.evaluate((input: HTMLInputElement) => {
      const label = input.labels?.[0]?.textContent ?? input.getAttribute("aria-label") ?? input.placeholder;
      return (label ?? "").trim();
    });
  }
}
