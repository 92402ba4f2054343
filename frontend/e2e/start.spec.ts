import { describe, expect, it } from "vitest";
import { useCorvella } from "./support/session";

const corvella = useCorvella();

describe("first start", () => {
  it("shows the unlocked app with no lock screen", async () => {
    const { app } = corvella;
    await app.waitForApp();
    expect(await app.page.title()).toBe("Corvella");
    expect(await app.lockScreen.root.count()).toBe(0);
    expect(await app.loadingScreen.count()).toBe(0);
    expect(await app.call("HasAppLock")).toBe(false);
  });
});
