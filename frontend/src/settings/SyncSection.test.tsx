import { act, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { SyncStatus } from "../services/host";
import { installFakeHost, type FakeHandler, type FakeHost } from "../testing/fakeHost";
import { sinceText, SyncSection } from "./SyncSection";

let host: FakeHost | null = null;
afterEach(() => host?.uninstall());

const off: SyncStatus = { enabled: false, folder: null, machineName: "studio", lastSync: null, lastError: null, waiting: 0, machines: [], conflicts: [], damaged: [] };
const on = (more: Partial<SyncStatus> = {}): SyncStatus => ({ ...off, enabled: true, folder: "/home/ana/Sync", lastSync: new Date().toISOString(), ...more });

async function show(handlers: Record<string, FakeHandler>) {
  host = installFakeHost(handlers);
  render(<SyncSection />);
  await act(async () => {});
}
const subtitle = (row: string) => screen.getByTestId(`settings-sync-${row}-subtitle`).textContent;
const click = async (row: string) => {
  fireEvent.click(screen.getByTestId(`settings-sync-${row}`));
  await act(async () => {});
};

describe("SyncSection", () => {
  it("starts syncing through the chosen folder under this machine's name, and a cancel does nothing", async () => {
    let answer = "";
    const start = vi.fn((folder: unknown) => on({ folder: String(folder) }));
    await show({ GetSyncStatus: () => off, ChooseSyncFolder: () => answer, StartSync: start });
    expect(subtitle("folder")).toContain("choose a folder");
    await click("folder");
    expect(start).not.toHaveBeenCalled();
    answer = "/media/share";
    await click("folder");
    expect(start).toHaveBeenCalledWith("/media/share", "studio");
    expect(subtitle("folder")).toBe("/media/share");
    expect(subtitle("now")).toBe("Last synced just now · nothing waiting");
  });

  it("shows what the host says in words: a pass's error, a refused action, a damaged file", async () => {
    await show({
      GetSyncStatus: () => on({ waiting: 3 }),
      SyncNow: () => {
        throw new Error("The sync folder is missing: /home/ana/Sync");
      },
    });
    expect(subtitle("now")).toBe("Last synced just now · 3 changes waiting");
    await click("now");
    expect(subtitle("now")).toBe("The sync folder is missing: /home/ana/Sync");
    act(() => host!.emit("sync-status", on({ lastError: "Update Corvella on this machine to keep syncing", damaged: [{ name: "desktop", seq: 4, reason: "checksum does not match" }] })));
    expect(screen.getByTestId("settings-sync-damaged").textContent).toBe("A damaged change file from desktop was skipped; nothing was taken from it.");
  });

  it("lists the other computers and the conflicts kept as versions", async () => {
    const minutesAgo = new Date(Date.now() - 5 * 60000).toISOString();
    await show({
      GetSyncStatus: () =>
        on({ machines: [{ device: "d", name: "desktop", lastSeen: minutesAgo }], conflicts: [{ noteId: "n", title: "Plan", at: minutesAgo }] }),
    });
    expect(screen.getByTestId("settings-sync-machines").textContent).toContain("desktop5 minutes ago");
    expect(screen.getByTestId("settings-sync-conflicts").textContent).toContain("Plan");
  });

  it("renames this machine on Enter, keeps the name on Escape or when emptied, and stops syncing", async () => {
    const user = userEvent.setup({ delay: null });
    const rename = vi.fn((name: unknown) => on({ machineName: String(name).trim() }));
    await show({ GetSyncStatus: () => on(), SetSyncMachineName: rename, StopSync: () => off });
    const input = () => screen.getByTestId("settings-sync-name") as HTMLInputElement;
    await user.clear(input());
    await user.type(input(), "  laptop {Enter}");
    expect(rename).toHaveBeenCalledWith("  laptop ");
    expect(input().value).toBe("laptop");
    await user.clear(input());
    await user.tab();
    expect(input().value).toBe("laptop");
    await user.type(input(), "x{Escape}");
    expect(input().value).toBe("laptop");
    expect(rename).toHaveBeenCalledTimes(1);
    await click("stop");
    expect(subtitle("folder")).toContain("Off");
  }, 15_000);

  it.each([
    [null, "never"],
    ["2026-03-10T12:00:00Z", "just now"],
    ["2026-03-10T11:59:00Z", "1 minute ago"],
    ["2026-03-10T10:00:00Z", "2 hours ago"],
  ])("says when %s was", (iso, words) => {
    expect(sinceText(iso, Date.parse("2026-03-10T12:00:20Z"))).toBe(words);
  });
});
