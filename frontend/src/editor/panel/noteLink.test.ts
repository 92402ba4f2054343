import { afterEach, describe, expect, it, vi } from "vitest";
import { copyText, noteLinkAddress } from "./noteLink";

const id = "3f2b8c1e-9a4d-4e6f-8b1a-2c3d4e5f6a7b";

describe("noteLinkAddress", () => {
  it.each([
    [{ protocol: "app:", origin: "app://localhost", pathname: "/" }, `corvella://note?id=${id}`],
    [{ protocol: "http:", origin: "http://127.0.0.1:5173", pathname: "/dashboard" }, `http://127.0.0.1:5173/dashboard?note=${id}`],
  ])("%j", (place, address) => {
    expect(noteLinkAddress(place, id)).toBe(address);
  });
});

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
