// Typing reports its stored form once it pauses; every way the content can be
// read or left in the meantime brings the last key in first.
import { act, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { createRef } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { EditorHandle } from "../types";
import { Editor } from "./Editor";
import { TYPING_PAUSE_MS } from "./useContentSync";

function mount(initialContent: string) {
  const onChange = vi.fn<(content: string) => void>();
  const onEdit = vi.fn();
  const ref = createRef<EditorHandle>();
  const view = render(
    <>
      <Editor ref={ref} initialContent={initialContent} onChange={onChange} onEdit={onEdit} notes={[]} />
      <button type="button">elsewhere</button>
    </>,
  );
  const user = userEvent.setup({ delay: null });
  return { area: screen.getByTestId("rich-editor"), onChange, onEdit, user, unmount: view.unmount, handle: () => ref.current! };
}

const longNote = `<b>Long note</b>\n${"A line of a long note.\n".repeat(300)}`;

beforeEach(() => {
  // Time runs as usual for user-event; the tests move it past the pause themselves.
  vi.useFakeTimers({ shouldAdvanceTime: true });
  Range.prototype.getBoundingClientRect = () => new DOMRect();
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe("typing in the editor", () => {
  it("marks every key at once and serialises once typing pauses", async () => {
    const { area, onChange, onEdit, user } = mount(longNote);
    await user.click(area);
    await user.keyboard("abc");
    expect(onEdit).toHaveBeenCalledTimes(3);
    expect(onChange).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(TYPING_PAUSE_MS));
    expect(onChange).toHaveBeenCalledTimes(1);
    // The caret starts at the beginning; the whole note is reported with the keys in place.
    expect(onChange.mock.lastCall![0]).toBe(`abc${longNote}`);
  });

  it("waits for the browser's idle time after the pause where it has one", async () => {
    const idle: Array<() => void> = [];
    vi.stubGlobal("requestIdleCallback", (fn: () => void) => idle.push(fn));
    vi.stubGlobal("cancelIdleCallback", () => {});
    const { area, onChange, user } = mount("x");
    await user.click(area);
    await user.keyboard("y");
    act(() => vi.advanceTimersByTime(TYPING_PAUSE_MS));
    expect(onChange).not.toHaveBeenCalled();
    act(() => idle.forEach((fn) => fn()));
    expect(onChange).toHaveBeenCalledTimes(1);
  });

  it("hides the placeholder on the first key, before the pause", async () => {
    const { area, user } = mount("");
    expect(screen.getByTestId("editor-placeholder")).toBeTruthy();
    await user.click(area);
    await user.keyboard("a");
    expect(screen.queryByTestId("editor-placeholder")).toBeNull();
  });

  it.each([
    ["the editor loses the focus", async ({ user }: Ctx) => user.click(screen.getByText("elsewhere"))],
    ["the host flushes", async ({ handle }: Ctx) => act(() => handle().flush!())],
    ["the editor goes", async ({ unmount }: Ctx) => unmount()],
  ])("reports the last key at once when %s", async (_name, leave) => {
    const editor = mount(longNote);
    await editor.user.click(editor.area);
    await editor.user.keyboard("xyz");
    expect(editor.onChange).not.toHaveBeenCalled();
    await leave(editor);
    expect(editor.onChange).toHaveBeenCalledTimes(1);
    expect(editor.onChange.mock.lastCall![0]).toMatch(/xyz/);
    // Nothing is left to report after the pause.
    act(() => vi.advanceTimersByTime(TYPING_PAUSE_MS));
    expect(editor.onChange).toHaveBeenCalledTimes(1);
  });

  it("reports nothing on blur or flush when nothing was typed", async () => {
    const { area, onChange, user, handle } = mount(longNote);
    await user.click(area);
    await user.click(screen.getByText("elsewhere"));
    act(() => handle().flush!());
    expect(onChange).not.toHaveBeenCalled();
  });
});

type Ctx = ReturnType<typeof mount>;
