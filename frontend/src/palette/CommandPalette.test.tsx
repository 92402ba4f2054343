import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeHost, type FakeHost } from "../testing/fakeHost";
import { dispatchUiEvent, LocaleProvider, onUiEvent } from "../shell";
import { CommandPalette } from "./CommandPalette";

const hits = (...ids: string[]) => JSON.stringify(ids.map((id) => ({ id, title: `Title ${id}`, snippet: `<mark>w</mark> ${id}` })));

let host: FakeHost;
beforeEach(() => {
  vi.useFakeTimers();
  // cmdk scrolls the selected item into view; jsdom draws nothing to scroll.
  Element.prototype.scrollIntoView = () => {};
  // cmdk measures the list's height for a CSS variable.
  globalThis.ResizeObserver ??= class {
    observe() {}
    unobserve() {}
    disconnect() {}
  };
  host = installFakeHost({ SearchNotes: () => hits("n1", "n2"), SearchTasks: () => hits("t1") });
});
afterEach(() => {
  host.uninstall();
  vi.useRealTimers();
});

function openPalette() {
  render(
    <LocaleProvider locale="en">
      <CommandPalette />
    </LocaleProvider>,
  );
  act(() => dispatchUiEvent("corvella:toggle-palette"));
  return screen.getByTestId("palette-input");
}

const searches = () => host.calls.filter((c) => c.op.startsWith("Search")).map((c) => [c.op, c.args[0]]);
const selectedText = () => document.querySelector('[cmdk-item][data-selected="true"]')?.textContent;

describe("CommandPalette", () => {
  it("shows every command and no hit group for a blank query, and searches nothing", async () => {
    const input = openPalette();
    fireEvent.change(input, { target: { value: "   " } });
    await act(() => vi.advanceTimersByTimeAsync(500));
    expect(screen.getAllByTestId("palette-command")).toHaveLength(19);
    expect(screen.queryByText("Notes")).toBeNull();
    expect(searches()).toEqual([]);
  });

  it("asks once, 120 ms after the last of three quick keystrokes, with the untrimmed query", async () => {
    const input = openPalette();
    for (const value of ["w", "wo", "wo "]) {
      fireEvent.change(input, { target: { value } });
      await act(() => vi.advanceTimersByTimeAsync(60));
    }
    expect(searches()).toEqual([]);
    await act(() => vi.advanceTimersByTimeAsync(60));
    expect(searches()).toEqual([
      ["SearchNotes", "wo "],
      ["SearchTasks", "wo "],
    ]);
  });

  it("runs one index over notes, tasks and commands, clamped at the end", async () => {
    const input = openPalette();
    fireEvent.change(input, { target: { value: "zz" } });
    await act(() => vi.advanceTimersByTimeAsync(200));
    expect(screen.getAllByTestId("palette-note-hit")).toHaveLength(2);
    expect(selectedText()).toContain("Title n1");
    fireEvent.keyDown(input, { key: "ArrowDown" });
    fireEvent.keyDown(input, { key: "ArrowDown" });
    expect(selectedText()).toContain("Title t1");

    const tasks = vi.fn();
    const stop = onUiEvent("corvella:open-tasks", tasks);
    fireEvent.keyDown(input, { key: "Enter" });
    stop();
    expect(tasks).toHaveBeenCalledOnce();
    expect(screen.queryByTestId("command-palette")).toBeNull();
  });

  it("runs the command whose exact name was typed, not a note of that name listed above it", async () => {
    host.uninstall();
    host = installFakeHost({ SearchNotes: () => JSON.stringify([{ id: "n9", title: "Open Tasks", snippet: "" }]), SearchTasks: () => "[]" });
    const input = openPalette();
    fireEvent.change(input, { target: { value: "open tasks" } });
    await act(() => vi.advanceTimersByTimeAsync(200));
    expect(screen.getAllByTestId("palette-note-hit")).toHaveLength(1);
    const tasks = vi.fn();
    const stop = onUiEvent("corvella:open-tasks", tasks);
    fireEvent.keyDown(input, { key: "Enter" });
    stop();
    expect(tasks).toHaveBeenCalledOnce();
    expect(window.location.search).not.toBe("?note=n9");
  });

  it("stays on the last command when moving past it", async () => {
    const input = openPalette();
    for (let i = 0; i < 20; i++) fireEvent.keyDown(input, { key: "ArrowDown" });
    expect(selectedText()).toBe("Rename tag…");
    fireEvent.keyDown(input, { key: "ArrowUp" });
    expect(selectedText()).toBe("Filter by tag…");
  });

  it("renders snippets without their scripts and treats a broken answer as no hits", async () => {
    host.uninstall();
    host = installFakeHost({
      SearchNotes: () => JSON.stringify([{ id: "x", title: "", snippet: '<img src=x onerror="window.hacked=1"><mark>w</mark>' }]),
      SearchTasks: () => "not json",
    });
    const input = openPalette();
    fireEvent.change(input, { target: { value: "w" } });
    await act(() => vi.advanceTimersByTimeAsync(200));
    const hit = screen.getByTestId("palette-note-hit");
    expect(hit.textContent).toContain("Untitled");
    expect(hit.querySelector("img")?.getAttribute("onerror")).toBeNull();
    expect(hit.querySelector("mark")?.textContent).toBe("w");
    expect(screen.queryByTestId("palette-task-hit")).toBeNull();
  });

  it("opens a note hit through the location and closes", async () => {
    const input = openPalette();
    fireEvent.change(input, { target: { value: "w" } });
    await act(() => vi.advanceTimersByTimeAsync(200));
    const pop = vi.fn();
    window.addEventListener("popstate", pop);
    fireEvent.click(screen.getAllByTestId("palette-note-hit")[1]!);
    window.removeEventListener("popstate", pop);
    expect(window.location.search).toBe("?note=n2");
    expect(pop).toHaveBeenCalled();
    expect(screen.queryByTestId("command-palette")).toBeNull();
  });

  it("closes on the toggle and opens empty again", async () => {
    const input = openPalette();
    fireEvent.change(input, { target: { value: "trash" } });
    act(() => dispatchUiEvent("corvella:toggle-palette"));
    expect(screen.queryByTestId("command-palette")).toBeNull();
    act(() => dispatchUiEvent("corvella:toggle-palette"));
    expect((screen.getByTestId("palette-input") as HTMLInputElement).value).toBe("");
  });
});
