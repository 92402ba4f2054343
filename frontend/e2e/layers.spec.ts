import type { Locator } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { FirstRun } from "./pages/FirstRun";
import { stampIn } from "./support/dates";
import { useCorvella } from "./support/session";
import { LOCAL_USER_ID } from "./support/rows.mjs";

const corvella = useCorvella({ firstRun: true });

/** True when the element's centre, as the browser hit-tests it, belongs to the element. */
const onTop = (element: Locator) =>
  element.evaluate((el) => {
    const box = el.getBoundingClientRect();
    return el.contains(document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2));
  });

describe("a reminder that comes due during the first-run tour", () => {
  let guides: FirstRun;

  beforeAll(async () => {
    await corvella.app.waitForApp();
    guides = new FirstRun(corvella.app.page);
    await guides.chooser.waitFor();
    await guides.button("chooser-close").click();
    await guides.tourPopover.waitFor();
  });

  it("stands above the tour, keeps the keys pressed in it, and takes Escape, leaving the tour where it was", async () => {
    const { app } = corvella;
    await guides.tourNext.click();
    await expect.poll(() => guides.tourProgress.innerText()).toBe("2 of 7");
    await app.rows.insert("reminders", [{ text: "Water the plants", ...stampIn(0), user_id: LOCAL_USER_ID, repeat: "none" }]);

    // The scheduler looks every 30 seconds.
    const alert = app.page.getByTestId("reminder-alert");
    await alert.waitFor({ timeout: 45_000 });
    expect(await onTop(alert)).toBe(true);
    expect(await onTop(app.page.getByTestId("reminder-alert-dismiss"))).toBe(true);
    expect(await guides.tourPopover.isVisible()).toBe(true);

    // Keys pressed in the alert are the alert's: Tab goes round its buttons, not into the tour
    // beneath, and the arrow keys do not step the tour on.
    for (const key of ["Tab", "Tab", "Tab", "Shift+Tab", "ArrowRight", "ArrowLeft", "ArrowRight"]) {
      await app.page.keyboard.press(key);
      expect({ key, inAlert: await alert.evaluate((el) => el.contains(document.activeElement)) }).toEqual({ key, inAlert: true });
    }
    expect(await guides.tourProgress.innerText()).toBe("2 of 7");

    await app.page.keyboard.press("Escape");
    await alert.waitFor({ state: "detached" });
    // Had the tour taken the Escape too, it would be gone or closing once the page has drawn and stopped moving.
    await app.settled();
    await app.stillDrawn();
    expect(await guides.tourPopover.isVisible()).toBe(true);
    expect(await guides.tourProgress.innerText()).toBe("2 of 7");
    expect(await onTop(guides.tourPopover)).toBe(true);

    // A second Escape, with no alert left, is the tour's own.
    await app.page.keyboard.press("Escape");
    await guides.tourPopover.waitFor({ state: "detached" });
  });
});
