import { act, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { installFakeHost, type FakeHandler, type FakeHost } from "../services/host/fakeHost";
import { AppRoot } from "./AppRoot";

let fake: FakeHost | undefined;
afterEach(() => {
  fake?.uninstall();
  fake = undefined;
});

describe("AppRoot start", () => {
  it.each<{ name: string; select?: FakeHandler; ready?: string; error?: string }>([
    { name: "counts the profile rows", select: () => '[{"id":"a"},{"id":"b"}]', ready: "2" },
    { name: "counts an empty table", select: () => "[]", ready: "0" },
    { name: "shows the host's error text", select: () => Promise.reject(new Error("select from profiles: database is locked")), error: "select from profiles: database is locked" },
    { name: "shows an answer that is not a row list", select: () => "{}", error: "select profiles: rows are not a list" },
    { name: "shows that no host exists", error: "no host" },
  ])("$name", async ({ select, ready, error }) => {
    let answer: () => void = () => {};
    const gate = new Promise<void>((resolve) => (answer = resolve));
    if (select) fake = installFakeHost({ DBSelect: async (...args) => (await gate, select(...args)) });
    else answer();

    render(<AppRoot />);
    expect(screen.getByTestId("loading-screen").textContent).toBe("Loading...");

    answer();
    if (ready !== undefined) {
      expect((await screen.findByTestId("profile-count")).textContent).toBe(ready);
      expect(fake?.calls).toEqual([{ op: "DBSelect", args: ["profiles", ""] }]);
    } else {
      expect((await screen.findByTestId("app-error")).textContent).toBe(error);
      expect(screen.queryByTestId("app-ready")).toBeNull();
    }
    expect(screen.queryByTestId("loading-screen")).toBeNull();
  });
});

describe("AppRoot host events", () => {
  it("logs every arrival and re-dispatches it on the window until unmounted", async () => {
    fake = installFakeHost({ DBSelect: () => "[]" });
    const seen: Array<[string, unknown]> = [];
    const listen = (e: Event) => seen.push([e.type, (e as CustomEvent).detail]);
    const types = ["corvella:host:open-note", "corvella:host:tray-new-note", "corvella:host:board-imported"];
    for (const type of types) window.addEventListener(type, listen);

    const { unmount } = render(<AppRoot />);
    await screen.findByTestId("app-ready");
    act(() => {
      fake?.emit("open-note", "n1");
      fake?.emit("tray-new-note");
      fake?.emit("board-imported", { boardId: "b1" });
      fake?.emit("not-a-host-event", 1);
    });

    const log = [...screen.getByTestId("host-events").querySelectorAll("li")].map((li) => li.textContent);
    expect(log).toEqual(['open-note "n1"', "tray-new-note null", 'board-imported {"boardId":"b1"}']);
    expect(seen).toEqual([
      ["corvella:host:open-note", "n1"],
      ["corvella:host:tray-new-note", null],
      ["corvella:host:board-imported", { boardId: "b1" }],
    ]);

    unmount();
    fake.emit("open-note", "n2");
    expect(seen).toHaveLength(3);
    for (const type of types) window.removeEventListener(type, listen);
  });
});
