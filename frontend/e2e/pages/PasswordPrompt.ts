import type { Locator, Page } from "playwright-core";

/** The app's own password question. */
export class PasswordPrompt {
  readonly root: Locator;
  readonly message: Locator;
  readonly input: Locator;

  constructor(page: Page) {
    this.root = page.getByTestId("password-prompt");
    this.message = page.getByTestId("password-prompt-message");
    this.input = page.getByTestId("password-prompt-input");
  }

  /** Types the answer into the focused field and presses Enter. */
  async answer(text: string): Promise<void> {
    await this.input.waitFor();
    await this.input.pressSequentially(text);
    await this.input.press("Enter");
    await this.root.waitFor({ state: "detached" });
  }
}
