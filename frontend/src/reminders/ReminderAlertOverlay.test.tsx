import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeHost, type FakeHost } from "../testing/fakeHost";
import { ReminderAlertOverlay } from "./ReminderAlertOverlay";

let fake: FakeHost;
beforeEach(() => {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(new Date(2026, 2, 5, 9, 0, 30));
  fake = installFakeHost({ CompleteReminder: () => null, SnoozeReminder: () => null, CloseReminderAlert: () => null });
  render(<ReminderAlertOverlay />);
});
afterEach(() => {
  fake.uninstall();
  vi.useRealTimers();
});

const alert = (id: string, time = "09:00") =>
  act(() => fake.emit("reminder-alert", { id, text: `Text ${id}`, time }));
const hostOps = () => fake.calls.map(({ op, args }) => [op, ...args]);
const click = (name: string) => fireEvent.click(screen.getByRole("button", { name }));
const shownText = () => screen.queryByTestId("reminder-alert-text")?.textContent ?? null;

describe("ReminderAlertOverlay", () => {
  it("renders nothing until an alert arrives", () => {
    expect(screen.queryByTestId("reminder-alert")).toBeNull();
  });

  it("queues every alert, even of one reminder, and shows the first with the waiting count", () => {
    alert("a", "08:55");
    alert("b");
    alert("a");
    expect(shownText()).toBe("Text a");
    expect(screen.getByTestId("reminder-alert-caption").textContent).toBe("Reminder · 08:55");
    expect(screen.getByTestId("reminder-alert-clock").textContent).toBe("09:00:30 · +2 more");
  });

  it("answers alerts one by one and asks to leave full screen once, when the last is gone", () => {
    alert("a");
    alert("b");
    alert("c");
    click("Done");
    expect(shownText()).toBe("Text b");
    click("+1 hour");
    expect(shownText()).toBe("Text c");
    expect(screen.getByTestId("reminder-alert-clock").textContent).toBe("09:00:30");
    fireEvent.keyDown(window, { key: "Escape" });
    expect(shownText()).toBeNull();
    expect(hostOps()).toEqual([["CompleteReminder", "a"], ["SnoozeReminder", "b", 60], ["CloseReminderAlert"]]);
  });

  it.each([
    ["+10 min", 10],
    ["+2 hours", 120],
    ["Tomorrow", 1440],
  ])("%s snoozes by %i minutes", (label, minutes) => {
    alert("a");
    click(label);
    expect(hostOps()).toEqual([["SnoozeReminder", "a", minutes], ["CloseReminderAlert"]]);
  });

  it("Dismiss only drops the alert", () => {
    alert("a");
    alert("b");
    click("Dismiss");
    expect(shownText()).toBe("Text b");
    expect(hostOps()).toEqual([]);
  });

  it("snoozes to a custom time, clearing the minutes typed before", () => {
    alert("a");
    click("Custom...");
    const minutes = screen.getByTestId("reminder-alert-minutes");
    expect(document.activeElement).toBe(minutes);
    fireEvent.change(minutes, { target: { value: "15" } });
    fireEvent.change(screen.getByTestId("reminder-alert-time"), { target: { value: "09:00" } });
    expect((minutes as HTMLInputElement).value).toBe("");
    click("Snooze");
    expect(hostOps()).toEqual([["SnoozeReminder", "a", 1440], ["CloseReminderAlert"]]);
  });

  it("keeps the panel open on minutes that give no snooze, and starts the next alert without it", () => {
    alert("a");
    alert("b");
    click("Custom...");
    const snooze = screen.getByRole("button", { name: "Snooze" }) as HTMLButtonElement;
    expect(snooze.disabled).toBe(true);
    fireEvent.change(screen.getByTestId("reminder-alert-minutes"), { target: { value: "0" } });
    click("Snooze");
    expect(hostOps()).toEqual([]);
    fireEvent.change(screen.getByTestId("reminder-alert-minutes"), { target: { value: "25" } });
    fireEvent.submit(screen.getByTestId("reminder-alert-custom-panel"));
    expect(hostOps()).toEqual([["SnoozeReminder", "a", 25]]);
    expect(shownText()).toBe("Text b");
    expect(screen.queryByTestId("reminder-alert-custom-panel")).toBeNull();
  });

  it("ignores a payload without an id", () => {
    act(() => fake.emit("reminder-alert", { text: "no id" }));
    expect(screen.queryByTestId("reminder-alert")).toBeNull();
  });
});
