import { afterEach, describe, expect, it, vi } from "vitest";
import { toast } from "sonner";
import { installFakeHost, type FakeHost } from "../testing/fakeHost";
import { routeHostEvents } from "./hostEventRoutes";
import { lockNow } from "./lockNow";
import { page } from "./reload";
import { onUiEvent } from "./uiEvents";

vi.mock("sonner", () => ({ toast: Object.assign(vi.fn(), { success: vi.fn(), error: vi.fn() }) }));

let host: FakeHost | null = null;
afterEach(() => {
  host?.uninstall();
  vi.restoreAllMocks();
  vi.clearAllMocks();
});

describe("Lock now", () => {
  it("locks through the host, and the page starts again at the lock screen when the host says so", async () => {
    const lock = vi.fn();
    host = installFakeHost({ HasAppLock: () => true, LockNow: lock });
    const reload = vi.spyOn(page, "reload").mockImplementation(() => {});
    const stop = routeHostEvents();
    await lockNow();
    expect(lock).toHaveBeenCalledTimes(1);
    expect(reload).not.toHaveBeenCalled();
    host.emit("app-locked");
    expect(reload).toHaveBeenCalledTimes(1);
    stop();
  });

  it("without a lock set, says so and opens the lock's settings instead", async () => {
    const lock = vi.fn();
    host = installFakeHost({ HasAppLock: () => false, LockNow: lock });
    const opened = vi.fn();
    const stop = onUiEvent("corvella:open-lock-settings", opened);
    await lockNow();
    expect(lock).not.toHaveBeenCalled();
    expect(opened).toHaveBeenCalledTimes(1);
    expect(vi.mocked(toast)).toHaveBeenCalledWith("Set an app lock password first");
    stop();
  });

  it("the tray's offer to set a lock opens the same settings", () => {
    host = installFakeHost({});
    const opened = vi.fn();
    const stopUi = onUiEvent("corvella:open-lock-settings", opened);
    const stop = routeHostEvents();
    host.emit("open-lock-settings");
    expect(opened).toHaveBeenCalledTimes(1);
    stop();
    stopUi();
  });
});
