import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { toast } from "sonner";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { ReminderRow } from "../data";
import { MainToaster } from "../shell";
import { installReminderHost, reminder } from "./reminders.fixtures";
import { RemindersPanel } from "./RemindersPanel";

// Typing through user-event draws the panel per key; a busy runner needs more than the default.
vi.setConfig({ testTimeout: 20_000 });

type Host = ReturnType<typeof installReminderHost>;
let host: Host;

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(new Date(2026, 2, 5, 23, 50));
});
afterEach(() => {
  toast.dismiss();
  host.uninstall();
  vi.useRealTimers();
});

function show(rows: ReminderRow[] = [], fail: string[] = [], open = true) {
  host = installReminderHost(rows, fail);
  const onClose = vi.fn();
  const view = render(
    <>
      <RemindersPanel open={open} onClose={onClose} />
      <MainToaster />
    </>,
  );
  const reopen = (next: boolean) =>
    view.rerender(
      <>
        <RemindersPanel open={next} onClose={onClose} />
        <MainToaster />
      </>,
    );
  return { onClose, reopen };
}

const ops = (op: string) => host.calls.filter((c) => c.op === op);
const type = (testId: string, value: string) => fireEvent.change(screen.getByTestId(testId), { target: { value } });
const groups = () =>
  screen.queryAllByTestId("reminder-group").map((g) => [g.querySelector("h3")?.textContent, within(g).getAllByTestId("reminder-item").length]);

describe("RemindersPanel", () => {
  it("loads while closed and reloads on the host's reminder events", async () => {
    show([], [], false);
    await waitFor(() => expect(ops("DBSelect")).toHaveLength(1));
    act(() => host.emit("reminders-changed"));
    act(() => host.emit("reminder-due", reminder("a", "2026-03-05", "09:00")));
    await waitFor(() => expect(ops("DBSelect")).toHaveLength(3));
    expect(screen.queryByTestId("reminders-panel")).toBeNull();
  });

  it("groups by full date with past and completed marks", async () => {
    show([
      reminder("next", "2027-03-05", "08:00"),
      reminder("late", "2026-03-05", "09:00"),
      reminder("done", "2026-03-05", "08:00", { completed: true }),
      reminder("soon", "2026-03-06", "07:00"),
    ]);
    await waitFor(() => expect(groups()).toEqual([["Scheduled for March 5", 2], ["Scheduled for March 6", 1], ["Scheduled for March 5, 2027", 1]]));
    const items = screen.getAllByTestId("reminder-item");
    expect(items.map((i) => [i.dataset.past, i.dataset.completed, i.classList.contains("opacity-50"), !!within(i).queryByTestId("reminder-check")])).toEqual([
      ["true", "true", false, true],
      ["true", "false", true, true],
      ["false", "false", false, false],
      ["false", "false", false, false],
    ]);
  });

  it("presets a quarter of an hour ahead and adds the reminder with its repeat", async () => {
    show();
    expect(screen.queryByTestId("reminder-submit")).toBeNull();
    type("reminder-message", "  Call Ann ");
    expect(screen.getByTestId("reminder-date-button").textContent).toBe("06/03/2026");
    expect((screen.getByTestId("reminder-time") as HTMLInputElement).value).toBe("00:05");
    type("reminder-repeat", "weekly");
    fireEvent.click(screen.getByTestId("reminder-submit"));
    await screen.findByText("Reminder added successfully!");
    expect(host.table.rows).toMatchObject([{ text: "Call Ann", date: "2026-03-06", time: "00:05", repeat: "weekly", completed: false }]);
    expect((screen.getByTestId("reminder-message") as HTMLInputElement).value).toBe("");
    type("reminder-message", "x");
    expect((screen.getByTestId("reminder-repeat") as HTMLSelectElement).value).toBe("none");
    await waitFor(() => expect(groups()).toEqual([["Scheduled for March 6", 1]]));
  });

  it("refuses 501 characters with the message and the toast, storing nothing", async () => {
    show();
    type("reminder-message", "x".repeat(501));
    await userEvent.type(screen.getByTestId("reminder-message"), "{Enter}");
    await screen.findByText("Please check the form for errors.");
    expect(screen.getByTestId("reminder-message-error").textContent).toBe("Reminder text cannot exceed 500 characters");
    expect(ops("DBInsert")).toHaveLength(0);
  });

  it("keeps the form when the store refuses", async () => {
    show([], ["DBInsert"]);
    type("reminder-message", "Call Ann");
    fireEvent.click(screen.getByTestId("reminder-submit"));
    await screen.findByText("Failed to add reminder. Please try again.");
    expect((screen.getByTestId("reminder-message") as HTMLInputElement).value).toBe("Call Ann");
  });

  it("asks for a date once the chosen day is cleared in the picker, on Enter though Set Reminder is disabled", async () => {
    show();
    type("reminder-message", "Call Ann");
    fireEvent.click(screen.getByTestId("reminder-date-button"));
    const picker = screen.getByTestId("reminder-date-picker");
    expect(within(picker).getByRole("button", { name: /March 4th/ }).hasAttribute("disabled")).toBe(true);
    expect(within(picker).getByRole("button", { name: /^Today/ }).closest("td")?.className).toContain("rdp-today");
    fireEvent.click(within(picker).getByRole("button", { name: /March 6th/ }));
    expect(screen.queryByTestId("reminder-date-picker")).toBeNull();
    expect(screen.getByTestId("reminder-date-button").textContent).toBe("--/--/----");
    expect((screen.getByTestId("reminder-submit") as HTMLButtonElement).disabled).toBe(true);
    await userEvent.type(screen.getByTestId("reminder-message"), "{Enter}");
    expect((await screen.findByTestId("reminder-date-error")).textContent).toBe("Date is required");
  });

  it.each([
    ["the message field", "reminder-message"],
    ["the time field", "reminder-time"],
  ])("answers Enter in %s with the missing time", async (_, field) => {
    show();
    type("reminder-message", "Call Ann");
    type("reminder-time", "");
    expect((screen.getByTestId("reminder-submit") as HTMLButtonElement).disabled).toBe(true);
    screen.getByTestId(field).focus();
    await userEvent.keyboard("{Enter}");
    expect((await screen.findByTestId("reminder-date-error")).textContent).toBe("Time is required");
    expect(ops("DBInsert")).toHaveLength(0);
  });

  it("adds the reminder once on Enter when the form is complete", async () => {
    show();
    type("reminder-message", "Call Ann");
    screen.getByTestId("reminder-time").focus();
    await userEvent.keyboard("{Enter}");
    await screen.findByText("Reminder added successfully!");
    expect(ops("DBInsert")).toHaveLength(1);
  });

  it("edits text and time, clearing notified_at and leaving repeat and completed alone", async () => {
    show([reminder("a", "2026-03-07", "09:00", { completed: true, repeat: "daily", notified_at: "2026-03-05T08:00:00Z" })]);
    await screen.findByTestId("reminder-item");
    fireEvent.click(screen.getByRole("button", { name: "Edit reminder" }));
    expect((screen.getByTestId("reminder-edit-date") as HTMLInputElement).value).toBe("2026-03-07");
    type("reminder-edit-text", " Call Bob ");
    type("reminder-edit-time", "10:30");
    fireEvent.keyDown(screen.getByTestId("reminder-edit-text"), { key: "Enter" });
    await screen.findByText("Reminder updated successfully!");
    expect(host.table.rows).toEqual([{ ...reminder("a", "2026-03-07", "10:30"), text: "Call Bob", completed: true, repeat: "daily" }]);
    expect(screen.queryByTestId("reminder-editor")).toBeNull();
  });

  it("Escape leaves the editor without saving, then the date picker, then the panel", async () => {
    const { onClose } = show([reminder("a", "2026-03-07", "09:00")]);
    await screen.findByTestId("reminder-item");
    fireEvent.click(screen.getByRole("button", { name: "Edit reminder" }));
    type("reminder-edit-text", "Changed");
    fireEvent.keyDown(screen.getByTestId("reminder-edit-text"), { key: "Escape" });
    expect(screen.queryByTestId("reminder-editor")).toBeNull();
    expect(onClose).not.toHaveBeenCalled();
    type("reminder-message", "x");
    fireEvent.click(screen.getByTestId("reminder-date-button"));
    fireEvent.keyDown(window, { key: "Escape" });
    expect(screen.queryByTestId("reminder-date-picker")).toBeNull();
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.keyDown(window, { key: "Escape" });
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(ops("DBUpdate")).toHaveLength(0);
  });

  it("keeps the editor open when the store refuses the change", async () => {
    show([reminder("a", "2026-03-07", "09:00")], ["DBUpdate"]);
    await screen.findByTestId("reminder-item");
    fireEvent.click(screen.getByRole("button", { name: "Edit reminder" }));
    fireEvent.click(screen.getByTestId("reminder-edit-save"));
    await screen.findByText("Failed to update reminder. Please try again.");
    expect(screen.getByTestId("reminder-editor")).toBeTruthy();
  });

  it("deletes at once and reloads", async () => {
    show([reminder("a", "2026-03-07", "09:00"), reminder("b", "2026-03-07", "10:00")]);
    await waitFor(() => expect(screen.getAllByTestId("reminder-item")).toHaveLength(2));
    fireEvent.click(screen.getAllByRole("button", { name: "Delete reminder" })[0]!);
    await waitFor(() => expect(screen.getAllByTestId("reminder-item")).toHaveLength(1));
    expect(host.table.rows.map((r) => r.id)).toEqual(["b"]);
  });

  it("closes on a press outside but not in the date picker; closing forgets the message but not the repeat", () => {
    const { onClose, reopen } = show();
    type("reminder-message", "Call Ann");
    type("reminder-repeat", "weekly");
    fireEvent.click(screen.getByTestId("reminder-date-button"));
    fireEvent.pointerDown(screen.getByTestId("reminder-date-picker"));
    fireEvent.pointerDown(screen.getByTestId("reminders-panel"));
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.pointerDown(document.body);
    expect(onClose).toHaveBeenCalledTimes(1);
    reopen(false);
    reopen(true);
    expect((screen.getByTestId("reminder-message") as HTMLInputElement).value).toBe("");
    type("reminder-message", "Again");
    expect((screen.getByTestId("reminder-repeat") as HTMLSelectElement).value).toBe("weekly");
  });

  it.each([
    { layer: "the reminder alert", markup: '<div data-corvella-overlay data-layer="reminderAlert"><button>Dismiss</button></div>', closes: false },
    { layer: "a dialog", markup: '<div data-corvella-overlay data-layer="dialog"><button>Dismiss</button></div>', closes: false },
    { layer: "a toast", markup: "<div data-corvella-overlay><button>Dismiss</button></div>", closes: false },
    { layer: "another dashboard layer", markup: '<div data-corvella-overlay data-layer="dashboard"><button>Dismiss</button></div>', closes: true },
  ])("a press in $layer closes the panel: $closes", ({ markup, closes }) => {
    const { onClose } = show();
    type("reminder-message", "Call Ann");
    const above = document.createElement("div");
    above.innerHTML = markup;
    document.body.append(above);
    fireEvent.pointerDown(within(above).getByRole("button", { name: "Dismiss" }));
    above.remove();
    expect(onClose).toHaveBeenCalledTimes(closes ? 1 : 0);
  });
});
