import type { Request } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { NotesDashboard } from "./pages/NotesDashboard";
import { RemindersPanel } from "./pages/RemindersPanel";
import { dayIn, sameDayNextYear, stampIn as localStamp, stampOf } from "./support/dates";
import { useCorvella } from "./support/session";
import { LOCAL_USER_ID } from "./support/rows.mjs";

const corvella = useCorvella();

/** "dd/MM/yyyy" as the date button shows a "YYYY-MM-DD" day. */
const buttonDate = (date: string) => date.split("-").reverse().join("/");

/** "March 5" in the current year, "March 5, 2027" in another, as the panel heads a group. */
function groupLabel(date: string): string {
  const [y, m, d] = date.split("-").map(Number) as [number, number, number];
  const month = new Date(y, m - 1, d).toLocaleString("en-US", { month: "long" });
  return y === new Date().getFullYear() ? `${month} ${d}` : `${month} ${d}, ${y}`;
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
    await app.rows.insert("reminders", [{ id: "00000000-0000-4000-8000-0000000000a1", text: "Stand-up", ...localStamp(), user_id: LOCAL_USER_ID, repeat: "none" }]);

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
    const [row] = await app.rows.select("reminders", { id: "00000000-0000-4000-8000-0000000000a1" });
    expect(`${row.date} ${row.time}` > `${before.date} ${before.time}`).toBe(true);
    await app.call("SetAppLockPassword", "secret", "");
  });

  it("asks the host to leave full screen once when three alerts are dismissed one by one", async () => {
    const { app } = corvella;
    const closes: Request[] = [];
    app.page.on("request", (request) => isCall(request, "CloseReminderAlert") && closes.push(request));
    const due = localStamp();
    await app.rows.insert("reminders", ["One", "Two", "Three"].map((text) => ({ text, ...due, user_id: LOCAL_USER_ID, repeat: "none" })));
    await app.page.getByTestId("reminder-alert").waitFor({ timeout: 45_000 });
    await expect.poll(() => app.page.getByTestId("reminder-alert-clock").innerText()).toContain("+2 more");

    for (let i = 0; i < 3; i++) await app.page.getByTestId("reminder-alert-dismiss").click();
    await app.page.getByTestId("reminder-alert").waitFor({ state: "detached" });
    // Each dismissal asks at once or not at all: once every call the page started is answered, none is still to come.
    await app.settled();
    expect(closes).toHaveLength(1);
  });
});

describe("the reminders panel", () => {
  let panel: RemindersPanel;
  type Row = { id: string; text: string; date: string; time: string; repeat: string; completed: boolean; notified_at: string | null };
  const rows = () => corvella.app.rows.select<Row>("reminders");
  const rowTexted = async (text: string) => (await rows()).find((row) => row.text === text);

  /** Runs `act` while the host answers this operation on the reminders table with an error. */
  async function whileFailing(op: string, act: () => Promise<void>): Promise<void> {
    const { page } = corvella.app;
    const pattern = "**/api/call";
    await page.route(pattern, async (route) => {
      const call = route.request().postDataJSON() as { op: string; args: unknown[] };
      if (call.op === op && call.args[0] === "reminders") await route.fulfill({ json: { ok: false, error: "disk is full" } });
      else await route.fallback();
    });
    try {
      await act();
    } finally {
      await page.unroute(pattern);
    }
  }

  beforeAll(async () => {
    const { app } = corvella;
    // The scheduler tests above leave the lock screen up.
    await app.reloadListening();
    await app.waitForApp();
    panel = new RemindersPanel(app.page);
    await panel.openFromTaskbar();
  });

  it("adds a reminder a minute ahead from the preset form, edits it with notified_at cleared, and deletes it", async () => {
    const { app } = corvella;
    const typedFrom = Date.now();
    await panel.message.fill("Water the plants");
    const presets = [typedFrom, Date.now()].map((t) => stampOf(new Date(t + 15 * 60_000)));
    const preset = { date: buttonDate(presets[0]!.date), time: await panel.time.inputValue() };
    expect(presets.map((p) => p.time)).toContain(preset.time);
    expect(await panel.dateButton.innerText()).toBe(preset.date);

    const due = stampOf(new Date(Date.now() + 60_000));
    await panel.time.fill(due.time);
    if ((await panel.dateButton.innerText()) !== buttonDate(due.date)) await panel.chooseDay(due.date);
    await panel.repeat.selectOption("daily");
    await panel.submit.click();
    await app.toast("Reminder added successfully!", "success").waitFor();
    expect(await panel.message.inputValue()).toBe("");
    expect(await panel.dateButton.count()).toBe(0);
    const added = (await rowTexted("Water the plants"))!;
    expect(added).toMatchObject({ ...due, repeat: "daily", completed: false, notified_at: null });
    await panel.itemsIn(groupLabel(due.date)).filter({ hasText: "Water the plants" }).waitFor();

    // As if the scheduler had announced it: an edit must let it be announced again.
    await app.rows.update("reminders", { notified_at: new Date().toISOString() }, { id: added.id });
    await panel.startEdit("Water the plants");
    expect(await app.page.getByTestId("reminder-edit-date").inputValue()).toBe(due.date);
    const later = stampOf(new Date(Date.now() + 2 * 24 * 60 * 60_000));
    await app.page.getByTestId("reminder-edit-text").fill("Water the plants and the herbs");
    await app.page.getByTestId("reminder-edit-date").fill(later.date);
    await app.page.getByTestId("reminder-edit-time").fill("07:45");

    await whileFailing("DBUpdate", async () => {
      await app.page.getByTestId("reminder-edit-save").click();
      await app.toast("Failed to update reminder. Please try again.", "error").waitFor();
    });
    expect(await panel.editor.isVisible()).toBe(true);

    await app.page.getByTestId("reminder-edit-text").press("Enter");
    await app.toast("Reminder updated successfully!", "success").waitFor();
    await panel.editor.waitFor({ state: "detached" });
    expect(await rowTexted("Water the plants and the herbs")).toMatchObject({
      id: added.id, date: later.date, time: "07:45", repeat: "daily", completed: false, notified_at: null,
    });
    const moved = panel.itemsIn(groupLabel(later.date)).filter({ hasText: "Water the plants and the herbs" });
    expect(await moved.getByTestId("reminder-time-label").innerText()).toBe("07:45");

    await panel.delete("Water the plants and the herbs");
    await moved.waitFor({ state: "detached" });
    expect((await rows()).some((row) => row.id === added.id)).toBe(false);
  });

  it("offers no day before today, draws today orange, and choosing the chosen day again clears it", async () => {
    const { app } = corvella;
    await panel.message.fill("Dentist");
    const today = localStamp().date;
    await panel.showMonthOf(today);
    const cells = await panel.picker.locator("[data-day]").evaluateAll((cells) =>
      cells.map((cell) => ({ day: cell.getAttribute("data-day")!, disabled: cell.querySelector("button")?.disabled ?? true })),
    );
    expect(cells.length).toBeGreaterThanOrEqual(28);
    for (const cell of cells) expect(cell, cell.day).toEqual({ day: cell.day, disabled: cell.day < today });
    const todayColour = await panel.day(today).evaluate((cell) => getComputedStyle(cell).color);
    expect(todayColour).toBe("rgb(249, 115, 22)");

    // A press inside the popup is not a press outside the panel.
    await panel.picker.getByRole("button", { name: /next month/i }).click();
    expect(await panel.root.isVisible()).toBe(true);
    await panel.dateButton.click();
    await panel.picker.waitFor({ state: "detached" });

    // The form chose the day of its preset time (a quarter of an hour on), as its button shows.
    const chosen = (await panel.dateButton.innerText()).split("/").reverse().join("-");
    expect(chosen).toMatch(/^\d{4}-\d{2}-\d{2}$/);
    await panel.chooseDay(chosen);
    expect(await panel.dateButton.innerText()).toBe("--/--/----");
    expect(await panel.submit.isDisabled()).toBe(true);
    await panel.chooseDay(today);
    expect(await panel.dateButton.innerText()).toBe(buttonDate(today));
    expect(await panel.picker.count()).toBe(0);
    await panel.message.fill("");
    expect(await app.page.getByTestId("reminder-time").count()).toBe(0);
  });

  it.each([
    { case: "blank", message: "   ", error: "Reminder text cannot be empty", toast: false },
    { case: "501 characters", message: "a".repeat(501), error: "Reminder text cannot exceed 500 characters", toast: true },
  ])("refuses a $case message with its message, storing nothing", async ({ message, error, toast }) => {
    const { app } = corvella;
    const before = (await rows()).length;
    await panel.message.fill(message);
    await panel.message.press("Enter");
    expect(await panel.messageError.innerText()).toBe(error);
    if (toast) await app.toast("Please check the form for errors.", "error").waitFor();
    else expect(await app.toast("Please check the form for errors.").count()).toBe(0);
    expect(await rows()).toHaveLength(before);
    await panel.message.fill("");
    if (toast) await app.toastsGone();
  });

  it("keeps the form and says so when the store refuses the new reminder", async () => {
    const { app } = corvella;
    const before = (await rows()).length;
    await panel.message.fill("Call the bank");
    await whileFailing("DBInsert", async () => {
      await panel.submit.click();
      await app.toast("Failed to add reminder. Please try again.", "error").waitFor();
    });
    expect(await panel.message.inputValue()).toBe("Call the bank");
    expect(await rows()).toHaveLength(before);
    await panel.message.fill("");
  });

  it("closes on a press outside, forgetting the message but keeping the repeat choice", async () => {
    await panel.message.fill("Renew the passport");
    await panel.repeat.selectOption("weekly");
    await panel.pressOutside();
    await panel.root.waitFor({ state: "detached" });

    await panel.openFromTaskbar();
    expect(await panel.message.inputValue()).toBe("");
    await panel.message.fill("Renew the passport");
    expect(await panel.repeat.inputValue()).toBe("weekly");
    await panel.repeat.selectOption("none");
    await panel.message.fill("");
  });

  it("groups by the full date in date order, marks past and completed ones, and reloads on reminders-changed whether open or not", async () => {
    const { app } = corvella;
    // Two groups on the same month and day a year apart, the earlier one already past:
    // three days ago (no other case here makes a reminder then, also when midnight
    // passes during the run), or four when that was February 29.
    const past = dayIn(-3).endsWith("-02-29") ? dayIn(-4) : dayIn(-3);
    const later = sameDayNextYear(past);
    const id = (n: number) => `00000000-0000-4000-8000-0000000000b${n}`;
    // Announced after its moment, so no pass of the scheduler announces it again.
    const announced = new Date().toISOString();
    await app.rows.insert("reminders", [
      { id: id(1), text: "Late one", date: later, time: "09:30", user_id: LOCAL_USER_ID, repeat: "none" },
      { id: id(2), text: "Early one", date: later, time: "08:05", user_id: LOCAL_USER_ID, repeat: "none" },
      { id: id(3), text: "Past one", date: past, time: "09:00", user_id: LOCAL_USER_ID, repeat: "none", notified_at: announced },
      { id: id(4), text: "Finished one", date: later, time: "10:00", user_id: LOCAL_USER_ID, repeat: "none" },
    ]);
    // Completing a reminder makes the host send reminders-changed; nothing else reloads the open panel.
    await app.call("CompleteReminder", id(4));
    await panel.item("Finished one").waitFor();

    const labels = await panel.groupLabels();
    const at = (label: string) => labels.indexOf(`Scheduled for ${label}`);
    expect(at(groupLabel(past))).toBeGreaterThanOrEqual(0);
    expect(at(groupLabel(later))).toBeGreaterThan(at(groupLabel(past)));
    expect(await panel.itemsIn(groupLabel(later)).locator("p").allTextContents()).toEqual(["Early one", "Late one", "Finished one"]);
    expect(await panel.itemsIn(groupLabel(past)).locator("p").allTextContents()).toEqual(["Past one"]);

    const marks = async (text: string) =>
      panel.item(text).evaluate((item) => ({
        check: item.querySelector('[data-testid="reminder-check"]') !== null,
        faded: getComputedStyle(item).opacity === "0.5",
      }));
    expect(await marks("Past one")).toEqual({ check: true, faded: true });
    expect(await marks("Finished one")).toEqual({ check: true, faded: false });
    expect(await marks("Early one")).toEqual({ check: false, faded: false });

    // An edit moves a completed reminder but leaves it completed.
    await panel.startEdit("Finished one");
    await app.page.getByTestId("reminder-edit-time").fill("10:30");
    await app.page.getByTestId("reminder-edit-text").press("Enter");
    await panel.editor.waitFor({ state: "detached" });
    await expect.poll(async () => (await rowTexted("Finished one"))?.time).toBe("10:30");
    expect(await rowTexted("Finished one")).toMatchObject({ completed: true, notified_at: null });

    await panel.pressOutside();
    await panel.root.waitFor({ state: "detached" });
    await app.rows.insert("reminders", [{ id: id(5), text: "Added while closed", date: later, time: "11:00", user_id: LOCAL_USER_ID, repeat: "none" }]);
    // Opening loads nothing by itself: the list must come from the reload the event caused.
    const reloaded = app.page.waitForResponse(
      (response) => isCall(response.request(), "DBSelect") && (response.request().postDataJSON() as { args: unknown[] }).args[0] === "reminders",
    );
    await app.call("CompleteReminder", id(5));
    await reloaded;
    await panel.openFromTaskbar();
    await panel.itemsIn(groupLabel(later)).filter({ hasText: "Added while closed" }).waitFor();
  });

  it("reloads when the scheduler announces a reminder it did not know of, and answering the alert keeps the panel", async () => {
    const { app } = corvella;
    await panel.message.fill("Half-written");
    // Inserted behind the UI's back: only the host's reminder-due can bring it into the list.
    await app.rows.insert("reminders", [{ text: "Stretch your legs", ...localStamp(), user_id: LOCAL_USER_ID, repeat: "none" }]);
    await panel.item("Stretch your legs").waitFor({ state: "attached", timeout: 45_000 });
    await app.page.getByTestId("reminder-alert-dismiss").click();
    await app.page.getByTestId("reminder-alert").waitFor({ state: "detached" });
    expect(await panel.root.isVisible()).toBe(true);
    expect(await panel.message.inputValue()).toBe("Half-written");
    await panel.message.fill("");
  });
});
