import type { Request } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { NotesDashboard } from "./pages/NotesDashboard";
import { useCorvella } from "./support/session";

const corvella = useCorvella();
const USER = "00000000-0000-4000-8000-000000000001";
const two = (n: number) => String(n).padStart(2, "0");

/** The local date and time `minutes` from now, as reminders store them. */
function localStamp(minutes = 0): { date: string; time: string } {
  const at = new Date(Date.now() + minutes * 60_000);
  return { date: `${at.getFullYear()}-${two(at.getMonth() + 1)}-${two(at.getDate())}`, time: `${two(at.getHours())}:${two(at.getMinutes())}` };
}

const isCall = (request: Request, op: string) =>
  request.method() === "POST" && new URL(request.url()).pathname === "/api/call" && (request.postDataJSON() as { op: string }).op === op;

describe("reminders and quick capture", () => {
  beforeAll(async () => {
    const { app } = corvella;
    await app.reloadListening();
    await app.waitForApp();
  });

  it("stores a quick note from the capture form, and the dashboard lists it", async () => {
    const { app } = corvella;
    await app.page.evaluate(() => window.dispatchEvent(new CustomEvent("corvella:quick-capture", { detail: { hide: false } })));
    const form = app.page.getByTestId("quick-capture");
    await form.locator("textarea").fill("  Call the dentist\nabout Tuesday  ");
    await form.locator("textarea").press("Enter");
    await form.waitFor({ state: "detached" });
    await new NotesDashboard(app.page).rowTitled("Call the dentist").waitFor();
  });

  it("shows a due reminder from the scheduler above the lock screen, and +10 min snoozes it", async () => {
    const { app } = corvella;
    await app.call("SetAppLockPassword", "", "secret");
    await app.reloadListening();
    await app.lockScreen.root.waitFor();
    await app.call("DBInsert", "reminders", JSON.stringify([{ id: "00000000-0000-4000-8000-0000000000a1", text: "Stand-up", ...localStamp(), user_id: USER, repeat: "none" }]));

    // The scheduler looks every 30 seconds.
    const alert = app.page.getByTestId("reminder-alert");
    await alert.waitFor({ timeout: 45_000 });
    expect(await app.page.getByTestId("reminder-alert-text").innerText()).toBe("Stand-up");
    expect(await app.lockScreen.root.isVisible()).toBe(true);
    const onTop = await alert.evaluate((el) => {
      const box = el.getBoundingClientRect();
      return document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2)?.closest('[data-testid="reminder-alert"]') !== null;
    });
    expect(onTop).toBe(true);

    const before = localStamp();
    await app.page.getByTestId("reminder-alert-snooze-10").click();
    await alert.waitFor({ state: "detached" });
    const [row] = JSON.parse(await app.call<string>("DBSelect", "reminders", JSON.stringify({ filters: [{ column: "id", op: "eq", value: "00000000-0000-4000-8000-0000000000a1" }], order: [], limit: 0 })));
    expect(`${row.date} ${row.time}` > `${before.date} ${before.time}`).toBe(true);
    await app.call("SetAppLockPassword", "secret", "");
  });

  it("asks the host to leave full screen once when three alerts are dismissed one by one", async () => {
    const { app } = corvella;
    const closes: Request[] = [];
    app.page.on("request", (request) => isCall(request, "CloseReminderAlert") && closes.push(request));
    const due = localStamp();
    await app.call("DBInsert", "reminders", JSON.stringify(["One", "Two", "Three"].map((text) => ({ text, ...due, user_id: USER, repeat: "none" }))));
    await app.page.getByTestId("reminder-alert").waitFor({ timeout: 45_000 });
    await expect.poll(() => app.page.getByTestId("reminder-alert-clock").innerText()).toContain("+2 more");

    for (let i = 0; i < 3; i++) await app.page.getByTestId("reminder-alert-dismiss").click();
    await app.page.getByTestId("reminder-alert").waitFor({ state: "detached" });
    await app.page.waitForTimeout(500);
    expect(closes).toHaveLength(1);
  });
});
