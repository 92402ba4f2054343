import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { Taskbar, TASKBAR_CLEARANCE } from "./Taskbar";

const clearance = () => document.documentElement.style.getPropertyValue(TASKBAR_CLEARANCE);
const views = [{ id: "notes", label: "Notes" }];

afterEach(() => localStorage.clear());

describe("the taskbar's room for toasts", () => {
  it("is kept while the bar shows and given back when it hides or goes", () => {
    const { unmount } = render(<Taskbar views={views} active="notes" onChoose={() => {}} />);
    expect(parseInt(clearance(), 10)).toBeGreaterThan(16);

    // Auto-hide with the pointer far from the bar: the bar slides away, toasts may use the bottom.
    act(() => fireEvent.click(screen.getByLabelText("Taskbar: Auto-hide OFF")));
    fireEvent.pointerLeave(screen.getByTestId("taskbar"));
    fireEvent.blur(screen.getByTestId("taskbar"));
    expect(screen.getByTestId("taskbar").getAttribute("data-hidden")).toBe("true");
    expect(clearance()).toBe("");

    act(() => fireEvent.pointerEnter(screen.getByTestId("taskbar")));
    expect(clearance()).not.toBe("");
    unmount();
    expect(clearance()).toBe("");
  });
});
