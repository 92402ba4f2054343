import type { Locator, Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { BoardsView } from "./pages/BoardsView";
import { NotesDashboard } from "./pages/NotesDashboard";
import { RemindersPanel } from "./pages/RemindersPanel";
import { useCorvella } from "./support/session";

const corvella = useCorvella();

const box = async (locator: Locator) => {
  const found = await locator.boundingBox();
  if (!found) throw new Error("not drawn");
  return found;
};
const bottomOf = async (locator: Locator) => {
  const { y, height } = await box(locator);
  return y + height;
};

/** A dashboard toast (bottom centre), made by asking for the history with no note open. */
async function historyToast(page: Page): Promise<void> {
  await page.evaluate(() => window.dispatchEvent(new CustomEvent("corvella:open-history")));
}

describe("the dashboard's search commands and toasts", () => {
  let page: Page;
  let notes: NotesDashboard;
  let slashList: Locator;
  let taskbar: Locator;

  beforeAll(async () => {
    await corvella.app.waitForApp();
    page = corvella.app.page;
    notes = new NotesDashboard(page);
    slashList = page.getByTestId("slash-commands");
    taskbar = page.getByTestId("taskbar");
  });

  const openSlashList = async () => {
    await page.keyboard.press("Control+/");
    await slashList.waitFor();
    expect(await notes.search.inputValue()).toBe("/");
    expect(await notes.search.evaluate((field) => field === document.activeElement)).toBe(true);
  };

  it("opens the command list with Ctrl+/ and closes it with the Reminders view", async () => {
    await openSlashList();
    const reminders = new RemindersPanel(page);
    await reminders.openFromTaskbar();
    await slashList.waitFor({ state: "detached" });
    await reminders.pressOutside();
    await reminders.root.waitFor({ state: "detached" });
    expect(await slashList.count()).toBe(0);
  });

  it("closes the command list with the Tasks view", async () => {
    await openSlashList();
    const boards = new BoardsView(page);
    await boards.tab.click();
    await slashList.waitFor({ state: "detached" });
    await taskbar.getByRole("button", { name: "Notes", exact: true }).click();
    await notes.search.waitFor();
    expect(await slashList.count()).toBe(0);
  });

  it("closes the command list when something asks for the reminders", async () => {
    await openSlashList();
    await page.evaluate(() => window.dispatchEvent(new CustomEvent("corvella:open-reminders")));
    await slashList.waitFor({ state: "detached" });
    await new RemindersPanel(page).pressOutside();
  });

  it("shows its toasts above the taskbar, and at the bottom once the bar hides", async () => {
    // The toast bars, each holding its message.
    const toasts = page.locator('div:has(> [role="status"])').filter({ hasText: "Open a note first to see its history" });
    const lowestEdge = async () => Math.max(...(await Promise.all((await toasts.all()).map(bottomOf))));
    await historyToast(page);
    await historyToast(page);
    await expect.poll(() => toasts.count()).toBe(2);
    const barTop = (await box(taskbar)).y;
    // Toasts slide in: wait until both have settled above the bar.
    await expect.poll(async () => (await lowestEdge()) <= barTop).toBe(true);

    // Auto-hide, with the pointer and the focus away from the bar: it goes, and the toasts take its place.
    await taskbar.getByRole("button", { name: "Taskbar: Auto-hide OFF" }).click();
    const size = page.viewportSize() ?? { width: 1280, height: 720 };
    await page.mouse.move(size.width / 2, size.height / 2);
    await notes.search.focus();
    await expect.poll(() => taskbar.getAttribute("data-hidden")).toBe("true");
    await historyToast(page);
    await expect.poll(async () => Math.round(size.height - (await lowestEdge()))).toBe(16);
  });
});
