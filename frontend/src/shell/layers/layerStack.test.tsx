import { render } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it, vi } from "vitest";
import { Layer } from "./Layer";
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
