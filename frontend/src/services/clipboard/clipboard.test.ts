import { afterEach, describe, expect, it, vi } from "vitest";
import { copyText } from ".";

describe("copyText", () => {
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
  });

  it("writes through the asynchronous clipboard", async () => {
    const writeText = vi.fn(() => Promise.resolve());
    vi.stubGlobal("navigator", { clipboard: { writeText } });
    await expect(copyText("x")).resolves.toBe(true);
    expect(writeText).toHaveBeenCalledWith("x");
  });

  it.each([
    ["refused", { clipboard: { writeText: () => Promise.reject(new Error("denied")) } }, true],
    ["missing", {}, true],
    ["missing and the copy command fails", {}, false],
  ])("falls back to the copy command when the clipboard is %s", async (_name, nav, commandWorks) => {
    vi.stubGlobal("navigator", nav);
    let copied = "";
    document.execCommand = vi.fn(() => {
      copied = (document.activeElement as HTMLTextAreaElement).value;
      return commandWorks;
    });
    await expect(copyText("link")).resolves.toBe(commandWorks);
    expect(copied).toBe("link");
    expect(document.querySelector("textarea")).toBeNull();
  });
});
