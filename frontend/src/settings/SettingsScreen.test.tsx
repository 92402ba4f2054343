import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { toast } from "sonner";
import { installFakeHost, type FakeHandler, type FakeHost } from "../testing/fakeHost";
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

  it.each([
    [{ listening: true, port: 41890, problem: "" }, "Web clipper", "Listening on 127.0.0.1:41890"],
    [
      { listening: false, port: 41890, problem: "listen on 127.0.0.1:41890: Address already in use" },
      "Web clipper is not running",
      "Port 41890 is taken by another program - retrying every 30 s",
    ],
    [{ listening: false, port: 0, problem: "CORVELLA_CLIPPER_PORT: not a port number from 0 to 65535: x" }, "Web clipper is not running", "Not listening: CORVELLA_CLIPPER_PORT: not a port number from 0 to 65535: x"],
  ])("says whether the web clipper listens (%#)", async (status, title, words) => {
    await show({ GetClipperStatus: () => status });
    expect(subtitle("clipper")).toBe(words);
    expect(screen.getByTestId("settings-clipper").textContent).toContain(title);
  });

  it("follows the clipper's status as the host reports it, and copies the pairing token", async () => {
    await show({ GetClipperStatus: () => ({ listening: false, port: 41890, problem: "Address already in use" }), GetClipperToken: () => "t0ken" });
    act(() => host?.emit("clipper-status", { listening: true, port: 41890, problem: "" }));
    expect(subtitle("clipper")).toBe("Listening on 127.0.0.1:41890");
    const writeText = vi.fn(() => Promise.resolve());
    Object.assign(navigator, { clipboard: { writeText } });
    await click("clipper");
    expect(writeText).toHaveBeenCalledWith("t0ken");
    expect(vi.mocked(toast.success)).toHaveBeenCalledWith("Clipper token copied - paste it in the extension");
  });

  it("steps the idle lock through its choices and keeps the one chosen", async () => {
    localStorage.removeItem("idle-lock-minutes");
    await show({ HasAppLock: () => true });
    expect(subtitle("idle-lock")).toBe("Off - the app stays open until you lock it");
    await click("idle-lock");
    expect(subtitle("idle-lock")).toBe("After 5 minutes without use");
    expect(localStorage.getItem("idle-lock-minutes")).toBe("5");
    for (let i = 0; i < 4; i++) await click("idle-lock");
    expect(subtitle("idle-lock")).toBe("Off - the app stays open until you lock it");
  });

  it("says the idle lock needs an app lock when none is set", async () => {
    localStorage.setItem("idle-lock-minutes", "15");
    await show({ HasAppLock: () => false });
    expect(subtitle("idle-lock")).toBe("After 15 minutes without use - needs an app lock");
  });

  it("opens the shortcut reference with the platform's key names", async () => {
    await show({});
    await click("shortcuts");
    const dialog = screen.getByTestId("shortcuts-dialog");
    expect(dialog.textContent).toContain("Boost your productivity with these shortcuts.");
    expect(dialog.textContent).toContain("Ctrl");
  });
});
