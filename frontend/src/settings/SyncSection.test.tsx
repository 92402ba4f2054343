import { act, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { SyncStatus } from "../services/host";
import { installFakeHost, type FakeHandler, type FakeHost } from "../testing/fakeHost";
import { sinceText, SyncSection } from "./SyncSection";

let host: FakeHost | null = null;
afterEach(() => host?.uninstall());

const plainFolder = { enabled: false, unlocked: false, plainMachines: [], keyKeptIn: null };
const off: SyncStatus = { enabled: false, folder: null, machineName: "studio", lastSync: null, lastError: null, waiting: 0, machines: [], conflicts: [], damaged: [], encryption: plainFolder };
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

  describe("encryption", () => {
    const locked = on({ lastError: "This sync folder is encrypted. Enter its passphrase to go on syncing.", encryption: { ...plainFolder, enabled: true } });
    const unlocked = (plainMachines: SyncStatus["encryption"]["plainMachines"] = []) =>
      on({ encryption: { enabled: true, unlocked: true, plainMachines, keyKeptIn: "a file in the data folder" } });
    const type = async (testId: string, text: string) => {
      const user = userEvent.setup({ delay: null });
      await user.type(screen.getByTestId(testId), text);
    };
    const submitButton = (testId: string) => screen.getByTestId(testId) as HTMLButtonElement;

    it("asks for the passphrase twice with a hint, sends only two alike of ten characters, and shows the recovery code", async () => {
      const encrypt = vi.fn(() => ({ recoveryCode: "7K3QD-AAAAA-BBBBB-CCCCC-DDDDD-EEEEE-FFFFF-GGGGG", status: unlocked() }));
      await show({ GetSyncStatus: () => on(), EncryptSyncFolder: encrypt });
      await click("encrypt");
      expect(screen.getByTestId("sync-encrypt-strength").textContent).toContain("At least 10 characters");
      await type("sync-encrypt-passphrase", "short");
      expect(screen.getByTestId("sync-encrypt-strength").textContent).toBe("At least 10 characters");
      await type("sync-encrypt-passphrase", " walnut orchard 1987 river");
      expect(screen.getByTestId("sync-encrypt-strength").textContent).toBe("Strong");
      await type("sync-encrypt-repeat", "short walnut");
      expect(screen.getByTestId("sync-encrypt-mismatch").textContent).toBe("The two passphrases differ");
      expect(submitButton("sync-encrypt-submit").disabled).toBe(true);
      fireEvent.submit(submitButton("sync-encrypt-submit").form!);
      expect(encrypt).not.toHaveBeenCalled();
      await type("sync-encrypt-repeat", " orchard 1987 river");
      expect(screen.queryByTestId("sync-encrypt-mismatch")).toBeNull();
      fireEvent.click(submitButton("sync-encrypt-submit"));
      await act(async () => {});
      expect(encrypt).toHaveBeenCalledWith("short walnut orchard 1987 river", "short walnut orchard 1987 river");
      expect(screen.getByTestId("sync-recovery-code").textContent).toBe("7K3QD-AAAAA-BBBBB-CCCCC-DDDDD-EEEEE-FFFFF-GGGGG");
      const writeText = vi.fn(() => Promise.resolve());
      Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
      fireEvent.click(screen.getByTestId("sync-recovery-copy"));
      await act(async () => {});
      expect(writeText).toHaveBeenCalledWith("7K3QD-AAAAA-BBBBB-CCCCC-DDDDD-EEEEE-FFFFF-GGGGG");
      Object.defineProperty(navigator, "clipboard", { value: undefined, configurable: true });
      fireEvent.click(screen.getByTestId("sync-recovery-done"));
      expect(screen.queryByTestId("sync-recovery-dialog")).toBeNull();
      expect(screen.getByTestId("settings-sync-encryption").textContent).toContain("Encrypted");
    });

    it("shows the host's refusal and keeps the dialog open", async () => {
      await show({
        GetSyncStatus: () => on(),
        EncryptSyncFolder: () => {
          throw new Error("Could not write the sync folder's key file: disk full");
        },
      });
      await click("encrypt");
      await type("sync-encrypt-passphrase", "walnut orchard 1987");
      await type("sync-encrypt-repeat", "walnut orchard 1987");
      fireEvent.click(submitButton("sync-encrypt-submit"));
      await act(async () => {});
      expect(screen.getByTestId("sync-encrypt-error").textContent).toBe("Could not write the sync folder's key file: disk full");
      expect(screen.queryByTestId("sync-recovery-code")).toBeNull();
    });

    it("on a computer without the key, asks for the passphrase, says when it is wrong, and unlocks with the right one", async () => {
      const unlock = vi.fn((secret: unknown) => {
        if (secret !== "walnut orchard 1987") throw new Error("That passphrase does not open this sync folder");
        return unlocked();
      });
      await show({ GetSyncStatus: () => locked, UnlockSyncFolder: unlock });
      expect(screen.getByTestId("settings-sync-unlock").textContent).toContain("This sync folder is encrypted. Enter its passphrase to go on syncing.");
      expect(submitButton("settings-sync-unlock-submit").disabled).toBe(true);
      await type("settings-sync-unlock-input", "walnut orchard 1988{Enter}");
      await act(async () => {});
      expect(screen.getByTestId("settings-sync-unlock-error").textContent).toBe("That passphrase does not open this sync folder");
      const input = screen.getByTestId("settings-sync-unlock-input") as HTMLInputElement;
      fireEvent.change(input, { target: { value: "walnut orchard 1987" } });
      fireEvent.click(submitButton("settings-sync-unlock-submit"));
      await act(async () => {});
      expect(screen.queryByTestId("settings-sync-unlock")).toBeNull();
      expect(screen.getByTestId("settings-sync-encryption-subtitle").textContent).toBe("Only your computers can read the folder's files");
    });

    it("names the computers whose files are still in the clear, and changes the passphrase", async () => {
      const change = vi.fn(() => unlocked());
      await show({
        GetSyncStatus: () => unlocked([{ device: "d", name: "desktop", thisMachine: false }, { device: "s", name: "studio", thisMachine: true }]),
        ChangeSyncPassphrase: change,
      });
      expect(screen.getByTestId("settings-sync-encryption-subtitle").textContent).toBe("Files from before still in the clear: desktop, this computer");
      await click("encryption");
      await type("sync-passphrase-old", "walnut orchard 1987");
      await type("sync-passphrase-passphrase", "another long passphrase");
      await type("sync-passphrase-repeat", "another long passphrase");
      fireEvent.click(submitButton("sync-passphrase-submit"));
      await act(async () => {});
      expect(change).toHaveBeenCalledWith("walnut orchard 1987", "another long passphrase", "another long passphrase");
      expect(screen.queryByTestId("sync-passphrase-dialog")).toBeNull();
      expect(screen.getByTestId("settings-sync-encryption-subtitle").textContent).toBe("Only your computers can read the folder's files");
    });
  });
});
