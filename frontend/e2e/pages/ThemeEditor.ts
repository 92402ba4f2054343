import type { Locator, Page } from "playwright-core";
import { SettingsScreen } from "./SettingsScreen";

/** The theme editor dialog behind Settings' "Theme" row. */
export class ThemeEditor {
  readonly root: Locator;
  readonly accentField: Locator;
  readonly copyCode: Locator;
  readonly importButton: Locator;
  readonly importCode: Locator;
  readonly applyImport: Locator;
  readonly reset: Locator;
  readonly closeButton: Locator;

  constructor(private readonly page: Page) {
    this.root = page.getByTestId("theme-editor");
    this.accentField = page.getByTestId("theme-accent-field");
    this.copyCode = page.getByTestId("theme-copy-code");
    this.importButton = page.getByTestId("theme-import");
    this.importCode = page.getByTestId("theme-import-code");
    this.applyImport = page.getByTestId("theme-import-apply");
    this.reset = page.getByTestId("theme-reset");
    this.closeButton = page.getByTestId("theme-editor-close");
  }

  async open(): Promise<void> {
    const settings = new SettingsScreen(this.page);
    if (!(await settings.root.isVisible())) await settings.open();
    await this.page.getByTestId("settings-theme").click();
    await this.root.waitFor();
  }

  async close(): Promise<void> {
    await this.closeButton.click();
    await this.root.waitFor({ state: "detached" });
  }

  /** The value of one of the theme's custom properties on the page's root. */
  rootProperty(name: string): Promise<string> {
    return this.page.evaluate((name) => document.documentElement.style.getPropertyValue(name), name);
  }
}
