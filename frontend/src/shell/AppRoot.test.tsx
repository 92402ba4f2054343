import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { toast } from "sonner";
import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeHost, type FakeHandler, type FakeHost } from "../testing/fakeHost";
import { currentPath } from "../data";
import { AppRoot } from "./AppRoot";
import { page } from "./reload";
import { askStartupQuestions } from "./useStartup";

let fake: FakeHost | undefined;
afterEach(() => {
  toast.dismiss();
  fake?.uninstall();
  fake = undefined;
  vi.useRealTimers();
  localStorage.clear();
  document.documentElement.removeAttribute("style");
});

const storedTheme = (theme: object) => () => JSON.stringify([{ theme_params: JSON.stringify(theme) }]);

function host(handlers: Record<string, FakeHandler> = {}): FakeHost {
  fake = installFakeHost({ DBSelect: () => "[]", HasAppLock: () => false, CheckUpdate: () => ({ available: false }), ...handlers });
  return fake;
}

describe("start sequence", () => {
  it("asks for the theme and the lock at once and waits for both", async () => {
    const answers: Array<() => void> = [];
    const later = <T,>(value: T) => () => new Promise<T>((resolve) => answers.push(() => resolve(value)));
    host({ DBSelect: later(storedTheme({ accent: "#00ff00" })()), HasAppLock: later(false) });

    render(<AppRoot />);
    await waitFor(() => expect(answers).toHaveLength(2));
    expect(fake?.calls.map((c) => c.op)).toEqual(expect.arrayContaining(["DBSelect", "HasAppLock"]));
    expect(screen.getByTestId("loading-screen").textContent).toBe("Loading...");

    act(() => answers[1]?.());
    await Promise.resolve();
    expect(screen.getByTestId("loading-screen")).toBeTruthy();

    act(() => answers[0]?.());
    await screen.findByTestId("app-ready");
    expect(document.documentElement.style.getPropertyValue("--primary")).toBe("120 100% 50%");
  });

  it("takes the answers to questions sent before it mounted, without asking again", async () => {
    host({ DBSelect: storedTheme({ accent: "#00ff00" }) });
    askStartupQuestions();
    await waitFor(() => expect(fake?.calls.map((c) => c.op).sort()).toEqual(["DBSelect", "HasAppLock"]));
    render(<AppRoot />);
    await screen.findByTestId("app-ready");
    expect(fake?.calls.filter((c) => c.op === "HasAppLock")).toHaveLength(1);
    expect(document.documentElement.style.getPropertyValue("--primary")).toBe("120 100% 50%");
  });

  it.each<{ name: string; handlers?: Record<string, FakeHandler>; shows: string }>([
    { name: "no host at all runs unlocked", shows: "app-ready" },
    { name: "no lock", handlers: {}, shows: "app-ready" },
    { name: "a lock", handlers: { HasAppLock: () => true }, shows: "lock-screen" },
    { name: "a failed lock question keeps the app locked", handlers: { HasAppLock: () => Promise.reject(new Error("boom")) }, shows: "lock-screen" },
    { name: "a lock question the host cannot answer keeps it locked", handlers: { HasAppLock: () => "yes" }, shows: "lock-screen" },
    { name: "a failed theme load still starts", handlers: { DBSelect: () => Promise.reject(new Error("db gone")) }, shows: "app-ready" },
  ])("$name", async ({ handlers, shows }) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    if (handlers) host(handlers);
    render(<AppRoot />);
    await screen.findByTestId(shows);
    expect(screen.queryByTestId(shows === "app-ready" ? "lock-screen" : "app-ready")).toBeNull();
  });
});

describe("lock screen", () => {
  it("loads the stored theme once the host opens the data", async () => {
    let open = false;
    host({
      HasAppLock: () => true,
      DBSelect: () => (open ? storedTheme({ accent: "#00ff00" })() : Promise.reject(new Error("app is locked"))),
      CheckAppLockPassword: (typed) => (open = typed === "secret"),
    });
    vi.spyOn(console, "error").mockImplementation(() => {});
    render(<AppRoot />);
    fireEvent.change(await screen.findByTestId("lock-password"), { target: { value: "secret" } });
    fireEvent.click(screen.getByTestId("lock-unlock"));
    await screen.findByTestId("app-ready");
    expect(document.documentElement.style.getPropertyValue("--primary")).toBe("120 100% 50%");
  });

  it("refuses a wrong password for 1.2 s, then opens on the right one without a reload", async () => {
    host({ HasAppLock: () => true, CheckAppLockPassword: (typed) => typed === "secret" });
    render(<AppRoot />);
    const field = (await screen.findByTestId("lock-password")) as HTMLInputElement;

    vi.useFakeTimers();
    fireEvent.change(field, { target: { value: "guess" } });
    fireEvent.submit(field.form as HTMLFormElement);
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(screen.getByTestId("lock-error").textContent).toBe("Wrong password");
    expect(field.value).toBe("");
    expect(field.getAttribute("aria-invalid")).toBe("true");

    await act(() => vi.advanceTimersByTimeAsync(1199));
    expect(screen.queryByTestId("lock-error")).not.toBeNull();
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(screen.queryByTestId("lock-error")).toBeNull();
    expect(field.getAttribute("aria-invalid")).toBe("false");
    vi.useRealTimers();

    fireEvent.change(field, { target: { value: "secret" } });
    fireEvent.click(screen.getByTestId("lock-unlock"));
    await screen.findByTestId("app-ready");
    expect(fake?.calls.filter((c) => c.op === "CheckAppLockPassword").map((c) => c.args)).toEqual([["guess"], ["secret"]]);
  });
});

describe("lock screen, repeated tries", () => {
  it("restarts the 1.2 s on every wrong try and answers tries in the order given", async () => {
    const answers: Array<() => void> = [];
    host({
      HasAppLock: () => true,
      CheckAppLockPassword: (typed) => new Promise((resolve) => answers.push(() => resolve(typed === "secret"))),
    });
    render(<AppRoot />);
    const field = (await screen.findByTestId("lock-password")) as HTMLInputElement;
    vi.useFakeTimers();
    const submit = (typed: string) => {
      fireEvent.change(field, { target: { value: typed } });
      fireEvent.submit(field.form as HTMLFormElement);
    };

    submit("one");
    submit("two");
    await act(() => vi.advanceTimersByTimeAsync(0));
    // The second check waits for the first answer.
    expect(answers).toHaveLength(1);
    await act(async () => answers[0]?.());
    await act(() => vi.advanceTimersByTimeAsync(1000));
    expect(answers).toHaveLength(2);
    await act(async () => answers[1]?.());
    // The second wrong try started the 1.2 s again.
    await act(() => vi.advanceTimersByTimeAsync(1000));
    expect(screen.queryByTestId("lock-error")).not.toBeNull();
    await act(() => vi.advanceTimersByTimeAsync(200));
    expect(screen.queryByTestId("lock-error")).toBeNull();
    expect(fake?.calls.filter((c) => c.op === "CheckAppLockPassword").map((c) => c.args)).toEqual([["one"], ["two"]]);
  });

  it("asks for the password again after the host's data-imported reloads the UI", async () => {
    host({ HasAppLock: () => true, CheckAppLockPassword: () => true });
    let view = render(<AppRoot />);
    fireEvent.change(await screen.findByTestId("lock-password"), { target: { value: "secret" } });
    fireEvent.click(screen.getByTestId("lock-unlock"));
    await screen.findByTestId("app-ready");
    const reload = vi.spyOn(page, "reload").mockImplementation(() => {
      view.unmount();
      view = render(<AppRoot />);
    });

    act(() => fake?.emit("data-imported"));

    expect(reload).toHaveBeenCalledOnce();
    await screen.findByTestId("lock-screen");
    expect(screen.queryByTestId("app-ready")).toBeNull();
  });
});

describe("host events", () => {
  it.each<{ event: string; payload?: unknown; expect: Array<[string, unknown]> }>([
    { event: "tray-new-note", expect: [["corvella:new-note", null]] },
    { event: "notes-changed", expect: [["corvella:notes-refresh", null]] },
    {
      event: "notes-changed",
      payload: { notes: ["n1", 7, ""] },
      expect: [
        ["corvella:notes-refresh", null],
        ["corvella:notes-changed-elsewhere", { ids: ["n1"] }],
      ],
    },
    {
      event: "sync-applied",
      payload: { changes: 2, notes: ["n2"] },
      expect: [
        ["corvella:notes-refresh", null],
        ["corvella:notes-changed-elsewhere", { ids: ["n2"] }],
      ],
    },
    { event: "open-reminders", expect: [["corvella:open-reminders", null]] },
    { event: "quick-capture", payload: true, expect: [["corvella:quick-capture", { hide: true }]] },
    { event: "quick-capture", payload: false, expect: [["corvella:quick-capture", { hide: false }]] },
    {
      event: "board-imported",
      payload: "b1",
      expect: [
        ["corvella:notes-refresh", null],
        ["corvella:board-imported", { boardId: "b1" }],
      ],
    },
    { event: "reminder-due", payload: "r1", expect: [] },
  ])("$event $payload", async ({ event, payload, expect: wanted }) => {
    host();
    const seen: Array<[string, unknown]> = [];
    const names = ["corvella:new-note", "corvella:notes-refresh", "corvella:notes-changed-elsewhere", "corvella:open-reminders", "corvella:quick-capture", "corvella:board-imported"];
    const listen = (e: Event) => seen.push([e.type, (e as CustomEvent).detail]);
    names.forEach((n) => window.addEventListener(n, listen));
    try {
      render(<AppRoot />);
      await screen.findByTestId("app-ready");
      act(() => fake?.emit(event, payload));
      expect(seen).toEqual(wanted);
    } finally {
      names.forEach((n) => window.removeEventListener(n, listen));
    }
  });

  it("moves to the note on open-note and stops listening once unmounted", async () => {
    host();
    const { unmount } = render(<AppRoot />);
    await screen.findByTestId("app-ready");
    const moves = vi.fn();
    window.addEventListener("popstate", moves);
    act(() => fake?.emit("open-note", "a b"));
    // The page stays on the path it was opened at ("/" is the dashboard too); the note travels in the query.
    expect(currentPath()).toBe("/dashboard");
    expect(window.location.search).toBe("?note=a%20b");
    expect(moves).toHaveBeenCalledTimes(1);

    unmount();
    fake?.emit("open-note", "later");
    expect(window.location.search).toBe("?note=a%20b");
    window.removeEventListener("popstate", moves);
  });

  it("reaches the shell while locked", async () => {
    host({ HasAppLock: () => true });
    render(<AppRoot />);
    await screen.findByTestId("lock-screen");
    const refresh = vi.fn();
    window.addEventListener("corvella:notes-refresh", refresh);
    act(() => fake?.emit("notes-changed"));
    window.removeEventListener("corvella:notes-refresh", refresh);
    expect(refresh).toHaveBeenCalledTimes(1);
  });
});

describe("keys", () => {
  it.each([
    ["on the page", () => document.body],
    ["in a field", () => document.body.appendChild(document.createElement("input"))],
  ])("Escape %s calls CloseReminderAlert with no alert shown", async (_where, target) => {
    host({ CloseReminderAlert: () => null });
    render(<AppRoot />);
    await screen.findByTestId("app-ready");
    fireEvent.keyDown(target(), { key: "Escape" });
    expect(fake?.calls.filter((c) => c.op === "CloseReminderAlert")).toHaveLength(1);
  });

  it("Ctrl+т in an editable area asks for a new note, like Ctrl+N", async () => {
    host();
    render(<AppRoot />);
    await screen.findByTestId("app-ready");
    const editor = document.body.appendChild(document.createElement("div"));
    editor.setAttribute("contenteditable", "true");
    const newNote = vi.fn();
    window.addEventListener("corvella:new-note", newNote);
    fireEvent.keyDown(editor, { key: "т", ctrlKey: true });
    fireEvent.keyDown(editor, { key: "n", ctrlKey: true });
    window.removeEventListener("corvella:new-note", newNote);
    expect(newNote).toHaveBeenCalledTimes(2);
  });
});

describe("update toast", () => {
  it.each([
    { name: "with the release's address", url: "https://example.test/1.2.0", opens: "https://example.test/1.2.0" },
    { name: "without one", url: "", opens: "https://corvella.app/download" },
  ])("offers Download $name", async ({ url, opens }) => {
    host({ CheckUpdate: () => ({ available: true, version: "1.2.0", url, current: "1.0.0" }), OpenURL: () => null });
    render(<AppRoot />);
    await screen.findByText("Corvella 1.2.0 is available");
    fireEvent.click(screen.getByText("Download"));
    await waitFor(() => expect(fake?.calls.find((c) => c.op === "OpenURL")?.args).toEqual([opens]));
  });

  it.each<[string, FakeHandler]>([
    ["no update", () => ({ available: false, version: "1.0.0", url: "", current: "1.0.0" })],
    ["a failed check", () => Promise.reject(new Error("offline"))],
  ])("stays silent on %s", async (_name, check) => {
    host({ CheckUpdate: check });
    render(<AppRoot />);
    await screen.findByTestId("app-ready");
    await act(() => new Promise((r) => setTimeout(r, 20)));
    expect(screen.queryByText(/is available/)).toBeNull();
  });
});
