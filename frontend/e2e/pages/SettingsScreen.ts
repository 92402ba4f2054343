import type { Locator, Page } from "playwright-core";

/** The Settings view behind the taskbar's "Settings" tab. */
export class SettingsScreen {
  readonly root: Locator;
  readonly autostart: Locator;
  readonly autostartState: Locator;
  readonly updates: Locator;
  readonly updatesSubtitle: Locator;
  readonly shortcuts: Locator;
  readonly closeButton: Locator;
  readonly syncFolder: Locator;
  readonly syncStatus: Locator;
  readonly syncStop: Locator;

  constructor(private readonly page: Page) {
    this.root = page.getByTestId("settings-screen");
    this.autostart = page.getByTestId("settings-autostart");
    this.autostartState = page.getByTestId("settings-autostart-subtitle");
    this.updates = page.getByTestId("settings-updates");
    this.updatesSubtitle = page.getByTestId("settings-updates-subtitle");
    this.shortcuts = page.getByTestId("settings-shortcuts");
    this.closeButton = page.getByTestId("settings-close");
    this.syncFolder = page.getByTestId("settings-sync-folder-subtitle");
    this.syncStatus = page.getByTestId("settings-sync-now-subtitle");
    this.syncStop = page.getByTestId("settings-sync-stop");
  }

  async open(): Promise<void> {
    await this.page.getByTestId("taskbar").getByRole("button", { name: "Settings", exact: true }).click();
    await this.root.waitFor();
  }
}
