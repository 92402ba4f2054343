import { existsSync, mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { beforeAll, describe, expect, it } from "vitest";
import { SettingsScreen } from "./pages/SettingsScreen";
import { useCorvella } from "./support/session";

const corvella = useCorvella();

describe("Settings screen", () => {
  let settings: SettingsScreen;

  beforeAll(async () => {
    await corvella.app.waitForApp();
    settings = new SettingsScreen(corvella.app.page);
    await settings.open();
  });

  it("shows the host's version", async () => {
    const version = await corvella.app.call<string>("GetVersion");
    expect(version).not.toBe("");
    await expect.poll(() => settings.updatesSubtitle.innerText()).toBe(`Version ${version}`);
  });

  it("switches start at login on and off, writing and removing the autostart entry", async () => {
    const entry = join(corvella.configHome, "autostart", "Corvella.desktop");
    expect(existsSync(entry)).toBe(false);
    expect(await settings.autostart.innerText()).toContain("Start at login");
    expect(await settings.autostartState.innerText()).toBe("Disabled");

    await settings.autostart.click();
    await expect.poll(() => settings.autostartState.innerText()).toBe("Enabled");
    expect(readFileSync(entry, "utf8")).toContain("[Desktop Entry]");
    expect(await corvella.app.call("IsAutostartEnabled")).toBe(true);

    await settings.autostart.click();
    await expect.poll(() => settings.autostartState.innerText()).toBe("Disabled");
    expect(existsSync(entry)).toBe(false);
  });

  it("reads the switch afresh when it opens again", async () => {
    await corvella.app.call("SetAutostart", true);
    await settings.closeButton.click();
    await settings.root.waitFor({ state: "detached" });
    await settings.open();
    await expect.poll(() => settings.autostartState.innerText()).toBe("Enabled");
    await corvella.app.call("SetAutostart", false);
  });

  it("opens the shortcut reference with Linux key names and closes it with Escape", async () => {
    const { page } = corvella.app;
    await settings.shortcuts.click();
    const dialog = page.getByTestId("shortcuts-dialog");
    await dialog.waitFor();
    const quickCapture = dialog.locator("li").filter({ hasText: "Quick Capture (works even outside the app)" });
    expect(await quickCapture.locator("kbd").allInnerTexts()).toEqual(["Ctrl", "Alt", "N"]);
    await page.keyboard.press("Escape");
    await dialog.waitFor({ state: "detached" });
    expect(await settings.root.isVisible()).toBe(true);
  });

  it("shows the sync status once syncing starts, and goes back to the folder choice when it stops", async () => {
    const folder = join(corvella.configHome, "..", "shared");
    mkdirSync(folder, { recursive: true });
    await expect.poll(() => settings.syncFolder.innerText()).toContain("choose a folder");
    await corvella.app.call("StartSync", folder, "studio");
    await corvella.app.call("SyncNow");
    await expect.poll(() => settings.syncStatus.innerText()).toBe("Last synced just now · nothing waiting");
    expect(await settings.syncFolder.innerText()).toBe(folder);
    await settings.syncStop.click();
    await expect.poll(() => settings.syncFolder.innerText()).toContain("choose a folder");
  });
});
