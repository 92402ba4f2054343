import { toast } from "sonner";
import { afterEach, describe, expect, it, vi } from "vitest";
import { hostEventRoutes } from "./hostEventRoutes";

vi.mock("sonner", () => ({ toast: { success: vi.fn(), error: vi.fn() } }));
afterEach(() => vi.clearAllMocks());

describe("downloads the real window saved", () => {
  it("say where the file went", () => {
    hostEventRoutes["download-finished"]!({ path: "/home/ana/Pictures/corvella-1765700000000.png" });
    expect(toast.success).toHaveBeenCalledWith("Saved to /home/ana/Pictures/corvella-1765700000000.png");
  });

  it.each([
    [{ message: "Permission denied" }, "Download failed: Permission denied"],
    [null, "Download failed: unknown error"],
  ])("and why one failed (%j)", (payload, text) => {
    hostEventRoutes["download-failed"]!(payload as never);
    expect(toast.error).toHaveBeenCalledWith(text);
  });
});
