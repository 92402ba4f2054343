import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { toast } from "sonner";
import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeHost, type FakeHandler, type FakeHost } from "../testing/fakeHost";
import { dispatchUiEvent, MainToaster, onUiEvent } from "../shell";
import { QuickCaptureOverlay } from "./QuickCaptureOverlay";

let fake: FakeHost;
let stopListening = () => {};
afterEach(() => {
  toast.dismiss();
  stopListening();
  fake.uninstall();
});

function open(hide: boolean, createQuickNote: FakeHandler = () => null) {
  fake = installFakeHost({ CreateQuickNote: createQuickNote, HideWindow: () => null, RestoreFullWindow: () => null });
  const refresh = vi.fn();
  stopListening = onUiEvent("corvella:notes-refresh", refresh);
  render(
    <>
      <QuickCaptureOverlay />
      <MainToaster />
    </>,
  );
  act(() => dispatchUiEvent("corvella:quick-capture", { hide }));
  return refresh;
}

const field = () => screen.getByTestId("quick-capture-text");
const typeText = (value: string) => fireEvent.change(field(), { target: { value } });
const hostOps = () => fake.calls.map(({ op, args }) => [op, ...args]);
const form = () => screen.queryByTestId("quick-capture");

describe("QuickCaptureOverlay", () => {
  it.each([
    [false, "overlay", "Corvella", "Open Corvella →"],
    [true, "compact", "Open Corvella →", "Corvella"],
  ])("hide %s opens the %s form, focused, with its own footer", async (hide, mode, shown, absent) => {
    open(hide);
    expect(form()?.dataset.mode).toBe(mode);
    expect(field().getAttribute("placeholder")).toBe("Quick note... (Enter to save, Shift+Enter for a new line)");
    expect(screen.getByText("Enter - save · Esc - cancel")).toBeTruthy();
    expect(screen.getByText(shown)).toBeTruthy();
    expect(screen.queryByText(absent, { selector: "button, span" })).toBeNull();
    await waitFor(() => expect(document.activeElement).toBe(field()));
  });

  it.each([
    [false, [["CreateQuickNote", "Buy milk\nand bread"]], "Note saved"],
    [true, [["CreateQuickNote", "Buy milk\nand bread"], ["HideWindow"]], null],
  ])("Enter (compact %s) stores the trimmed text, refreshes the notes and closes", async (hide, calls, toastText) => {
    const refresh = open(hide);
    typeText("  \n  Buy milk\nand bread  \n");
    fireEvent.keyDown(field(), { key: "Enter", shiftKey: true });
    expect(hostOps()).toEqual([]);
    fireEvent.keyDown(field(), { key: "Enter" });
    await waitFor(() => expect(form()).toBeNull());
    expect(hostOps()).toEqual(calls);
    expect(refresh).toHaveBeenCalledTimes(1);
    if (toastText) await screen.findByText(toastText);
  });

  it("keeps the form and its text when the host refuses the note", async () => {
    const refresh = open(false, () => Promise.reject(new Error("empty note")));
    typeText("Buy milk");
    fireEvent.keyDown(field(), { key: "Enter" });
    await screen.findByText("Failed to save note");
    expect((field() as HTMLTextAreaElement).value).toBe("Buy milk");
    expect(refresh).not.toHaveBeenCalled();
  });

  it.each([
    [false, []],
    [true, [["HideWindow"]]],
  ])("blank text with Enter (compact %s) closes without storing", async (hide, calls) => {
    open(hide);
    typeText(" \n\t ");
    fireEvent.keyDown(field(), { key: "Enter" });
    await waitFor(() => expect(form()).toBeNull());
    expect(hostOps()).toEqual(calls);
  });

  it("Escape cancels; in compact mode the window goes back to the tray", () => {
    open(true);
    typeText("draft");
    fireEvent.keyDown(field(), { key: "Escape" });
    expect(form()).toBeNull();
    expect(hostOps()).toEqual([["HideWindow"]]);
    act(() => dispatchUiEvent("corvella:quick-capture", { hide: true }));
    expect((field() as HTMLTextAreaElement).value).toBe("");
  });

  it("a press on the backdrop cancels, one inside the panel does not", () => {
    open(false);
    fireEvent.mouseDown(field());
    expect(form()).not.toBeNull();
    fireEvent.mouseDown(screen.getByTestId("quick-capture-backdrop"));
    expect(form()).toBeNull();
    expect(hostOps()).toEqual([]);
  });

  it.each([
    ["  Buy milk ", [["CreateQuickNote", "Buy milk"], ["RestoreFullWindow"]]],
    ["   ", [["RestoreFullWindow"]]],
  ])("Open Corvella → with %j stores what there is and restores the window", async (text, calls) => {
    open(true);
    typeText(text);
    fireEvent.click(screen.getByRole("button", { name: "Open Corvella →" }));
    await waitFor(() => expect(hostOps()).toEqual(calls));
    expect(form()).toBeNull();
  });
});
