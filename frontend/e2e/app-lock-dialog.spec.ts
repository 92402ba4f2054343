// One lock walked through its life: set, refused changes, changed, removed.
// The tests run in order and each starts where the one before left the lock.
import { beforeAll, beforeEach, describe, expect, it } from "vitest";
import { useCorvella } from "./support/session";

const corvella = useCorvella();
const first = "first secret";
const second = "second secret";

describe("app lock dialog", () => {
  beforeAll(() => corvella.app.waitForApp());
  // Same-text toasts from an earlier step must not pass for this step's.
  beforeEach(() => corvella.app.toastsGone());

  it("offers one Password field and Set password while no lock is set, and closes", async () => {
    const { app } = corvella;
    const dialog = app.appLockDialog;
    await dialog.open();
    expect(await dialog.root.getByRole("heading").textContent()).toBe("App lock");
    await dialog.next.waitFor();
    expect(await dialog.fieldName(dialog.next)).toBe("Password");
    expect(await dialog.current.count()).toBe(0);
    expect(await dialog.remove.count()).toBe(0);
    expect(await dialog.submit.textContent()).toBe("Set password");
    expect(await app.unmarkedFloatingLayers()).toEqual([]);

    await dialog.close.click();
    await dialog.root.waitFor({ state: "detached" });
    expect(await app.call("HasAppLock")).toBe(false);
  });

  it("sets the password", async () => {
    const { app } = corvella;
    const dialog = app.appLockDialog;
    await dialog.open();
    await dialog.next.fill(first);
    await dialog.submit.click();

    const toast = app.toast("Password set successfully", "success");
    await toast.waitFor();
    expect(await app.inOverlay(toast)).toBe(true);
    expect(await app.unmarkedFloatingLayers()).toEqual([]);
    await dialog.root.waitFor({ state: "detached" });
    expect(await app.call("CheckAppLockPassword", first)).toBe(true);
  });

  it("offers Current and New password, Change and Remove once a lock is set", async () => {
    const dialog = corvella.app.appLockDialog;
    await dialog.open();
    await dialog.current.waitFor();
    expect(await dialog.fieldName(dialog.current)).toBe("Current password");
    expect(await dialog.fieldName(dialog.next)).toBe("New password");
    expect(await dialog.submit.textContent()).toBe("Change");
    expect(await dialog.remove.textContent()).toBe("Remove");
    await dialog.close.click();
    await dialog.root.waitFor({ state: "detached" });
  });

  it.each([
    { action: "Change", press: "submit" as const },
    { action: "Remove", press: "remove" as const },
  ])("refuses $action with a wrong current password and stays open", async ({ press }) => {
    const { app } = corvella;
    const dialog = app.appLockDialog;
    await dialog.open();
    await dialog.current.fill("not the password");
    await dialog.next.fill(second);
    await dialog[press].click();

    await app.toast("current password is incorrect", "error").waitFor();
    expect(await dialog.root.isVisible()).toBe(true);
    expect(await app.call("CheckAppLockPassword", first)).toBe(true);
    await dialog.close.click();
    await dialog.root.waitFor({ state: "detached" });
  });

  it("changes the password given the right current one", async () => {
    const { app } = corvella;
    const dialog = app.appLockDialog;
    await dialog.open();
    await dialog.current.fill(first);
    await dialog.next.fill(second);
    await dialog.submit.click();

    await app.toast("Password changed successfully", "success").waitFor();
    await dialog.root.waitFor({ state: "detached" });
    expect(await app.call("CheckAppLockPassword", second)).toBe(true);
    expect(await app.call("CheckAppLockPassword", first)).toBe(false);
  });

  it("removes the lock given the right current password", async () => {
    const { app } = corvella;
    const dialog = app.appLockDialog;
    await dialog.open();
    await dialog.current.fill(second);
    await dialog.remove.click();

    await app.toast("App lock removed", "success").waitFor();
    await dialog.root.waitFor({ state: "detached" });
    expect(await app.call("HasAppLock")).toBe(false);
  });
});
