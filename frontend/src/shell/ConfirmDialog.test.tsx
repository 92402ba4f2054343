import { act, fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { confirmAction } from "./confirmAction";
import { ConfirmDialog } from "./ConfirmDialog";

async function ask(message?: string) {
  let answer: Promise<boolean> = Promise.resolve(false);
  act(() => {
    answer = confirmAction(message);
  });
  await screen.findByTestId("confirm-dialog");
  return answer;
}

describe("confirmAction", () => {
  it.each<[string, () => void, boolean]>([
    ["OK", () => fireEvent.click(screen.getByTestId("confirm-ok")), true],
    ["Cancel", () => fireEvent.click(screen.getByTestId("confirm-cancel")), false],
    ["Escape", () => fireEvent.keyDown(document.body, { key: "Escape" }), false],
    ["the backdrop", () => fireEvent.mouseDown(screen.getByTestId("confirm-dialog-backdrop")), false],
  ])("%s answers %s and closes", async (_how, act_, expected) => {
    render(<ConfirmDialog />);
    const answer = ask("Delete the board?");
    expect(screen.getByTestId("confirm-message").textContent).toBe("Delete the board?");
    act_();
    await expect(answer).resolves.toBe(expected);
    expect(screen.queryByTestId("confirm-dialog")).toBeNull();
  });

  it("a click inside the panel is not the backdrop", async () => {
    render(<ConfirmDialog />);
    const answer = ask("x");
    fireEvent.mouseDown(screen.getByTestId("confirm-message"));
    expect(screen.getByTestId("confirm-dialog")).toBeTruthy();
    fireEvent.click(screen.getByTestId("confirm-ok"));
    await expect(answer).resolves.toBe(true);
  });

  it("asks \"Are you sure?\" without a message and focuses OK after 50 ms", async () => {
    vi.useFakeTimers();
    try {
      render(<ConfirmDialog />);
      act(() => void confirmAction(""));
      expect(screen.getByTestId("confirm-message").textContent).toBe("Are you sure?");
      expect(document.activeElement).not.toBe(screen.getByTestId("confirm-ok"));
      act(() => vi.advanceTimersByTime(50));
      expect(document.activeElement).toBe(screen.getByTestId("confirm-ok"));
      fireEvent.click(screen.getByTestId("confirm-cancel"));
    } finally {
      vi.useRealTimers();
    }
  });

  it("a second question answers the first with false", async () => {
    render(<ConfirmDialog />);
    const first = ask("first");
    const second = ask("second");
    await expect(first).resolves.toBe(false);
    expect(screen.getByTestId("confirm-message").textContent).toBe("second");
    fireEvent.click(screen.getByTestId("confirm-ok"));
    await expect(second).resolves.toBe(true);
  });

  it("gives the focus back to where it was", async () => {
    render(<ConfirmDialog />);
    const trigger = document.body.appendChild(document.createElement("button"));
    trigger.focus();
    const answer = ask("x");
    screen.getByTestId("confirm-ok").focus();
    fireEvent.click(screen.getByTestId("confirm-ok"));
    await answer;
    expect(document.activeElement).toBe(trigger);
    trigger.remove();
  });

  it("marks its layer as an overlay", async () => {
    render(<ConfirmDialog />);
    const answer = ask("x");
    expect(screen.getByTestId("confirm-dialog").closest("[data-corvella-overlay]")).not.toBeNull();
    fireEvent.click(screen.getByTestId("confirm-cancel"));
    await answer;
  });
});
