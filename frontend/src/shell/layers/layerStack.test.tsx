import { fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it, vi } from "vitest";
import { useRef } from "react";
import { Layer, useFocusTrap } from "./Layer";
import type { LayerLevel } from "./layerStack";

const zOf = (level: LayerLevel) => Number((document.querySelector(`[data-layer="${level}"]`) as HTMLElement).style.zIndex);

describe("the layer scale", () => {
  // The upper layer is mounted first, so mounting order cannot be what decides.
  it.each<[LayerLevel, LayerLevel]>([
    ["tour", "reminderAlert"],
    ["reminderAlert", "editMenu"],
    ["lockScreen", "reminderAlert"],
    ["dialog", "tour"],
    ["dashboard", "dialog"],
  ])("%s stands below %s, which answers Escape first", async (lower, upper) => {
    const escapes: string[] = [];
    const seen = vi.fn((event: KeyboardEvent) => event.defaultPrevented);
    window.addEventListener("keydown", seen);
    render(
      <>
        <Layer level={upper} onEscape={() => escapes.push(upper)}>{null}</Layer>
        <Layer level={lower} onEscape={() => escapes.push(lower)}>{null}</Layer>
      </>,
    );
    expect(zOf(upper)).toBeGreaterThan(zOf(lower));
    await userEvent.keyboard("{Escape}");
    window.removeEventListener("keydown", seen);
    expect(escapes).toEqual([upper]);
    // Used up, so a listener of its own (the tour's) does not act on it too.
    expect(seen).toHaveReturnedWith(true);
  });
});

function Trapped() {
  const panel = useRef<HTMLDivElement>(null);
  useFocusTrap(panel);
  return (
    <div ref={panel}>
      <button type="button">First</button>
      <button type="button">Last</button>
    </div>
  );
}

describe("the focus trap", () => {
  // WebKitGTK reports Shift+Tab as key "Unidentified" on the Tab key's code.
  it.each([
    ["Tab on the last", "Last", { key: "Tab", code: "Tab" }, "First"],
    ["Shift+Tab on the first", "First", { key: "Tab", code: "Tab", shiftKey: true }, "Last"],
    ["Shift+Tab on the first, as WebKitGTK sends it", "First", { key: "Unidentified", code: "Tab", shiftKey: true }, "Last"],
  ])("%s wraps round", (_case, from, key, to) => {
    render(<Trapped />);
    screen.getByRole("button", { name: from }).focus();
    const event = fireEvent.keyDown(screen.getByRole("button", { name: from }), key);
    expect(event).toBe(false);
    expect(document.activeElement).toBe(screen.getByRole("button", { name: to }));
  });
});
