import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { toast } from "sonner";
import { installFakeHost, type FakeHandler, type FakeHost } from "../services/host/fakeHost";
import { SettingsScreen } from "./SettingsScreen";

vi.mock("sonner", () => ({ toast: Object.assign(vi.fn(), { success: vi.fn(), error: vi.fn() }) }));

let host: FakeHost | null = null;
afterEach(() => {
  host?.uninstall();
  vi.clearAllMocks();
});

async function show(handlers: Record<string, FakeHandler>) {
  host = installFakeHost({ HasAppLock: () => false, IsAutostartEnabled: () => false, GetVersion: () => "2.4.1", ...handlers });
  render(<SettingsScreen open onClose={() => {}} />);
  await act(async () => {});
}

const subtitle = (row: string) => screen.getByTestId(`settings-${row}-subtitle`).textContent;
const click = async (row: string) => {
  fireEvent.click(screen.getByTestId(`settings-${row}`));
  await act(async () => {});
};

describe("SettingsScreen", () => {
  it.each([
    [{}, "Version 2.4.1", "Not set - anyone can open the app"],
    [{ GetVersion: () => "", HasAppLock: () => true }, "Corvella Desktop", "Password required on launch"],
    // Without the operations the rows keep their neutral texts.
    [{ GetVersion: undefined, HasAppLock: undefined }, "Corvella Desktop", "Not set - anyone can open the app"],
  ])("shows the version and the lock state (%#)", async (handlers, version, lock) => {
    await show(handlers as Record<string, FakeHandler>);
    expect(subtitle("updates")).toBe(version);
    expect(subtitle("app-lock")).toBe(lock);
  });

  it("flips the autostart switch only when the host agrees", async () => {
    let refuse = false;
    const set = vi.fn(() => {
      if (refuse) throw new Error("read-only");
    });
    await show({ SetAutostart: set });
    await click("autostart");
    expect(set).toHaveBeenLastCalledWith(true);
    expect(subtitle("autostart")).toBe("Enabled");
    refuse = true;
    await click("autostart");
    expect(set).toHaveBeenLastCalledWith(false);
    expect(subtitle("autostart")).toBe("Enabled");
    expect(screen.getByTestId("settings-autostart").getAttribute("aria-checked")).toBe("true");
  });

  it.each([
    ["an update", () => ({ version: "9.0.0", url: "", available: true, current: "2.4.1" }), toast, "Corvella 9.0.0 is available"],
    ["no update", () => ({ version: "2.4.1", url: "", available: false, current: "2.4.1" }), toast, "You're up to date"],
    ["no answer", undefined, toast.error, "Could not check for updates - are you online?"],
  ])("checking for updates with %s", async (_name, answer, expected, text) => {
    await show(answer ? { CheckUpdate: answer } : {});
    await click("updates");
    expect(vi.mocked(expected).mock.calls.map((call) => call[0])).toEqual([text]);
  });

  it("opens the shortcut reference with the platform's key names", async () => {
    await show({});
    await click("shortcuts");
    const dialog = screen.getByTestId("shortcuts-dialog");
    expect(dialog.textContent).toContain("Boost your productivity with these shortcuts.");
    expect(dialog.textContent).toContain("Ctrl");
  });
});
