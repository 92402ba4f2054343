import { beforeAll, describe, expect, it } from "vitest";
import { useCorvella } from "./support/session";

const corvella = useCorvella();

describe("host events and keys", () => {
  beforeAll(async () => {
    const { app } = corvella;
    await app.reloadListening();
    await app.waitForApp();
  });

  it("turns the host's notes-changed from a stored quick note into corvella:notes-refresh", async () => {
    const { app } = corvella;
    await app.recordWindowEvents(["corvella:notes-refresh"]);

    await app.call("CreateQuickNote", "Buy milk\nand bread");

    expect(await app.waitForWindowEvent("corvella:notes-refresh")).toBeNull();
  });

  it("asks the host to close the reminder alert on Escape even when none is shown", async () => {
    const { app } = corvella;
    const closed = app.nextHostCall("CloseReminderAlert");

    await app.page.keyboard.press("Escape");

    expect(await closed).toEqual({ args: [], answer: { ok: true, result: null } });
  });
});
