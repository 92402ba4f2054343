import { act, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { lazyScreen } from "./lazyScreen";
import { dispatchUiEvent, useUiEvent } from "./uiEvents";

// Stands for a dialog that listens for its own opening event, as the app's dialogs do.
function ShareLike() {
  const [text, setText] = useState<string | null>(null);
  useUiEvent("corvella:open-share", ({ content }) => setText(content));
  return text === null ? null : <div data-testid="opened">{text}</div>;
}

function Panel({ open }: { open: boolean }) {
  return <div data-testid="panel">{open ? "open" : "closed"}</div>;
}

/** A load the test resolves or fails by hand. */
function manualLoad<C>() {
  const calls: Array<{ resolve(c: C): void; reject(e: Error): void }> = [];
  const load = vi.fn(() => new Promise<C>((resolve, reject) => calls.push({ resolve, reject })));
  return { load, calls };
}

afterEach(() => vi.restoreAllMocks());

describe("lazyScreen", () => {
  it("draws nothing until its code is there, and an opening event sent before that still opens it", async () => {
    const { load, calls } = manualLoad<typeof ShareLike>();
    const Lazy = lazyScreen(() => load(), { opensOn: ["corvella:open-share"] });
    render(<Lazy />);
    expect(load).not.toHaveBeenCalled();

    act(() => dispatchUiEvent("corvella:open-share", { content: "first" }));
    expect(load).toHaveBeenCalledTimes(1);
    expect(screen.queryByTestId("opened")).toBeNull();

    await act(async () => calls[0]?.resolve(ShareLike));
    expect(screen.getByTestId("opened").textContent).toBe("first");
  });

  it.each([
    { open: false, loads: false },
    { open: true, loads: true },
  ])("with open=$open, loads at mount: $loads", ({ open, loads }) => {
    const { load } = manualLoad<typeof Panel>();
    const Lazy = lazyScreen(() => load(), { neededWhen: (props: { open: boolean }) => props.open });
    render(<Lazy open={open} />);
    expect(load).toHaveBeenCalledTimes(loads ? 1 : 0);
  });

  it.each([true, false])("asked to load at start (%s), fetches before anything mounts", (due) => {
    const { load } = manualLoad<typeof Panel>();
    lazyScreen(() => load(), { loadAtStart: () => due });
    expect(load).toHaveBeenCalledTimes(due ? 1 : 0);
  });

  it("once preloaded, mounts in the same render with its props, and loads only once", async () => {
    const { load, calls } = manualLoad<typeof Panel>();
    const Lazy = lazyScreen(() => load());
    const mounted = render(<Lazy open={false} />);
    const first = Lazy.preload();
    void Lazy.preload();
    await act(async () => {
      calls[0]?.resolve(Panel);
      await first;
    });
    // The one already on screen follows the arrival.
    expect(screen.getByTestId("panel").textContent).toBe("closed");
    mounted.unmount();

    render(<Lazy open />);
    expect(screen.getByTestId("panel").textContent).toBe("open");
    expect(load).toHaveBeenCalledTimes(1);
  });

  it("tries again after a failed load", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const { load, calls } = manualLoad<typeof Panel>();
    const Lazy = lazyScreen(() => load());
    const failed = Lazy.preload();
    calls[0]?.reject(new Error("chunk missing"));
    await failed;
    expect(console.error).toHaveBeenCalled();

    const retried = Lazy.preload();
    calls[1]?.resolve(Panel);
    await retried;
    render(<Lazy open />);
    expect(screen.getByTestId("panel").textContent).toBe("open");
  });
});
