import { beforeAll, describe, expect, it } from "vitest";
import { useCorvella } from "./support/session";

const corvella = useCorvella();
const password = "correct horse";

const isRed = ([red, green, blue]: [number, number, number]) => red > 150 && green < 100 && blue < 100;

describe("lock screen", () => {
  beforeAll(async () => {
    const { app } = corvella;
    await app.waitForApp();
    await app.call("SetAppLockPassword", "", password);
    await app.reload();
  });

  it("covers the app after a reload once a lock is set", async () => {
    const { app } = corvella;
    const { lockScreen } = app;
    await lockScreen.root.waitFor();
    expect(await lockScreen.root.getByRole("heading").textContent()).toBe("Corvella is locked");
    expect(await lockScreen.password.getAttribute("placeholder")).toBe("Password");
    expect(await lockScreen.unlock.textContent()).toBe("Unlock");
    expect(await app.appReady.count()).toBe(0);
    expect(await app.unmarkedFloatingLayers()).toEqual([]);
  });

  it.each(["Enter", "button"] as const)("refuses a wrong password given with %s, then clears the error", async (via) => {
    const { app } = corvella;
    const { lockScreen } = app;
    const checked = app.nextHostCall("CheckAppLockPassword");
    await lockScreen.submit("not the password", via);
    expect(await checked).toEqual({ args: ["not the password"], answer: { ok: true, result: false } });

    await lockScreen.error.waitFor();
    expect(await lockScreen.error.textContent()).toBe("Wrong password");
    expect(await lockScreen.password.getAttribute("aria-invalid")).toBe("true");
    expect(await lockScreen.password.inputValue()).toBe("");
    await expect.poll(() => lockScreen.borderRgb()).toSatisfy(isRed);

    // The error goes away on its own after a moment.
    await lockScreen.error.waitFor({ state: "detached" });
    expect(await lockScreen.password.getAttribute("aria-invalid")).not.toBe("true");
    await expect.poll(() => lockScreen.borderRgb()).not.toSatisfy(isRed);
    expect(await app.appReady.count()).toBe(0);
  });

  it("opens the app on the right password without reloading the page", async () => {
    const { app } = corvella;
    await app.page.evaluate(() => (window.e2eMarker = "still the same page"));

    await app.lockScreen.submit(password, "button");
    await app.waitForApp();

    expect(await app.lockScreen.root.count()).toBe(0);
    expect(await app.page.evaluate(() => window.e2eMarker)).toBe("still the same page");
  });

  it("Ctrl+L locks the open app again, and the host keeps the notes closed until the password is given", async () => {
    const { app } = corvella;
    await app.page.keyboard.press("Control+l");
    await app.lockScreen.root.waitFor();
    await expect(app.call("DBSelect", "notes", "{}")).rejects.toThrow("app is locked");

    await app.lockScreen.submit(password, "Enter");
    await app.waitForApp();
    await expect(app.call("DBSelect", "notes", "{}")).resolves.toBeDefined();
  });
});
