import { describe, expect, it } from "vitest";
import { LOCAL_USER_ID } from "./support/rows.mjs";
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

  it("paints the app in the theme stored in the profile", async () => {
    const { app } = corvella;
    const theme = { background: "#1c1c1e", accent: "#00ff00", fontFamily: "Lora, serif", checkboxStyle: "round" };
    await app.rows.update("profiles", { theme_params: JSON.stringify(theme) }, { id: LOCAL_USER_ID });

    // Read as soon as the app enters the document, before any frame shows it.
    await app.page.addInitScript(() => {
      const observer = new MutationObserver(() => {
        if (!document.querySelector('[data-testid="app-ready"]')) return;
        window.e2ePrimaryAtMount = getComputedStyle(document.documentElement).getPropertyValue("--primary");
        observer.disconnect();
      });
      observer.observe(document, { childList: true, subtree: true });
    });
    await app.reload();
    await app.waitForApp();
    expect(await app.page.evaluate(() => window.e2ePrimaryAtMount)).toBe("120 100% 50%");
    const painted = await app.page.evaluate(() => {
      const root = getComputedStyle(document.documentElement);
      return {
        background: root.getPropertyValue("--background"),
        primary: root.getPropertyValue("--primary"),
        radius: root.getPropertyValue("--checkbox-radius"),
        bodyBackground: getComputedStyle(document.body).backgroundColor,
        bodyFont: getComputedStyle(document.body).fontFamily,
      };
    });
    expect(painted).toEqual({
      background: "240 3.4% 11.4%",
      primary: "120 100% 50%",
      radius: "9999px",
      bodyBackground: "rgb(28, 28, 30)",
      bodyFont: "Lora, serif",
    });
  });
});
