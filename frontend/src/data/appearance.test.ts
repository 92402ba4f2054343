import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeHost, type FakeHost } from "../testing/fakeHost";
import { LOCAL_USER_ID, loadThemeParams, saveThemeParams } from "./index";

let fake: FakeHost | undefined;
afterEach(() => {
  fake?.uninstall();
  fake = undefined;
  vi.restoreAllMocks();
});

const byLocalUser = JSON.stringify({ filters: [{ column: "id", op: "eq", value: LOCAL_USER_ID }], order: [], limit: 0 });
const themeOfLocalUser = JSON.stringify({ ...JSON.parse(byLocalUser), columns: ["theme_params"] });
const theme = { theme: "dark", accent: "#f97316" };
const profile = (theme_params: unknown) => JSON.stringify([{ id: LOCAL_USER_ID, theme_params }]);

describe("loadThemeParams", () => {
  it.each([
    { name: "stored text is parsed", answer: profile(JSON.stringify(theme)), result: theme },
    { name: "a stored object is taken", answer: profile(theme), result: theme },
    { name: "no value", answer: profile(null), result: null },
    { name: "no row", answer: "[]", result: null },
  ])("$name", async ({ answer, result }) => {
    fake = installFakeHost({ DBSelect: () => answer });
    await expect(loadThemeParams()).resolves.toEqual({ theme: result });
    expect(fake.calls).toEqual([{ op: "DBSelect", args: ["profiles", themeOfLocalUser] }]);
  });

  it("logs unreadable stored text and yields no theme", async () => {
    fake = installFakeHost({ DBSelect: () => profile("{oops") });
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    await expect(loadThemeParams()).resolves.toEqual({ theme: null });
    expect(log).toHaveBeenCalledWith("Error fetching theme:", expect.any(SyntaxError));
  });
});

describe("saveThemeParams", () => {
  it("writes the record as text into the local user's profile", async () => {
    fake = installFakeHost({ DBUpdate: () => profile(JSON.stringify(theme)) });
    await expect(saveThemeParams(theme)).resolves.toEqual({ success: true });
    expect(fake.calls).toEqual([
      { op: "DBUpdate", args: ["profiles", JSON.stringify({ theme_params: JSON.stringify(theme) }), byLocalUser] },
    ]);
  });

  it("logs a refused write and yields its message", async () => {
    fake = installFakeHost({ DBUpdate: () => Promise.reject(new Error("update profiles: disk full")) });
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    await expect(saveThemeParams(theme)).resolves.toEqual({ error: "update profiles: disk full" });
    expect(log).toHaveBeenCalledWith("Error updating theme:", { message: "update profiles: disk full" });
  });
});
