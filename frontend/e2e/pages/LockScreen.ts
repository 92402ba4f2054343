import type { Locator, Page } from "playwright-core";

/** The screen shown instead of the app while an app lock is set. */
export class LockScreen {
  readonly root: Locator;
  readonly password: Locator;
  readonly unlock: Locator;
  readonly error: Locator;

  constructor(page: Page) {
    this.root = page.getByTestId("lock-screen");
    this.password = page.getByTestId("lock-password");
    this.unlock = page.getByTestId("lock-unlock");
    this.error = page.getByTestId("lock-error");
  }

  /** Types the password and submits it with Enter or the Unlock button. */
  async submit(password: string, via: "Enter" | "button"): Promise<void> {
    await this.password.fill(password);
    if (via === "Enter") await this.password.press("Enter");
    else await this.unlock.click();
  }

  /** The password field's border colour as [red, green, blue], whatever colour space the CSS uses. */
  async borderRgb(): Promise<[number, number, number]> {
    return this.password.evaluate((input) => {
      // A canvas turns any CSS colour (oklch included) into sRGB bytes.
      const context = document.createElement("canvas").getContext("2d")!;
      context.fillStyle = getComputedStyle(input).borderTopColor;
      context.fillRect(0, 0, 1, 1);
      const [red = 0, green = 0, blue = 0] = context.getImageData(0, 0, 1, 1).data;
      return [red, green, blue];
    });
  }
}
