import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { toast } from "sonner";
import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeHost, type FakeHandler, type FakeHost } from "../testing/fakeHost";
import { AppLockDialog } from "./AppLockDialog";
import { MainToaster } from "./toasters";

let fake: FakeHost | undefined;
afterEach(() => {
  toast.dismiss();
  fake?.uninstall();
});

function open(hasLock: boolean, setPassword: FakeHandler = () => null) {
  fake = installFakeHost({ HasAppLock: () => hasLock, SetAppLockPassword: setPassword });
  const onClose = vi.fn();
  render(
    <>
      <AppLockDialog open onClose={onClose} />
      <MainToaster />
    </>,
  );
  return onClose;
}

const type = (testId: string, value: string) => fireEvent.change(screen.getByTestId(testId), { target: { value } });

describe("AppLockDialog", () => {
  it("sets a first password with one field", async () => {
    const onClose = open(false);
    const submit = await screen.findByTestId("app-lock-submit");
    expect(submit.textContent).toBe("Set password");
    expect(screen.queryByTestId("app-lock-current")).toBeNull();
    expect(screen.queryByTestId("app-lock-remove")).toBeNull();
    expect((submit as HTMLButtonElement).disabled).toBe(true);

    type("app-lock-new", "pw");
    fireEvent.click(submit);
    await screen.findByText("Password set successfully");
    expect(fake?.calls.at(-1)).toEqual({ op: "SetAppLockPassword", args: ["", "pw"] });
    expect(onClose).toHaveBeenCalled();
  });

  it.each([
    { button: "app-lock-submit", next: "new", args: ["old", "new"], toast: "Password changed successfully" },
    { button: "app-lock-remove", next: "", args: ["old", ""], toast: "App lock removed" },
  ])("$toast", async ({ button, next, args, toast: text }) => {
    const onClose = open(true);
    expect((await screen.findByTestId("app-lock-submit")).textContent).toBe("Change");
    type("app-lock-current", "old");
    type("app-lock-new", next);
    fireEvent.click(screen.getByTestId(button));
    await screen.findByText(text);
    expect(fake?.calls.at(-1)).toEqual({ op: "SetAppLockPassword", args });
    expect(onClose).toHaveBeenCalled();
  });

  it.each<[string, FakeHandler, string]>([
    ["the host's text", () => Promise.reject(new Error("wrong current password")), "wrong current password"],
    ["a fallback without one", () => Promise.reject(new Error("")), "Wrong current password"],
  ])("a refusal shows %s and stays open", async (_name, refuse, text) => {
    const onClose = open(true, refuse);
    await screen.findByTestId("app-lock-current");
    type("app-lock-current", "nope");
    type("app-lock-new", "new");
    fireEvent.click(screen.getByTestId("app-lock-submit"));
    await screen.findByText(text);
    expect(onClose).not.toHaveBeenCalled();
    expect(screen.getByTestId("app-lock-dialog")).toBeTruthy();
  });

  it.each([
    ["the close button", () => fireEvent.click(screen.getByTestId("app-lock-close"))],
    ["the backdrop", () => fireEvent.mouseDown(screen.getByTestId("app-lock-dialog-backdrop"))],
  ])("%s closes without a change", async (_name, close) => {
    const onClose = open(true);
    await screen.findByTestId("app-lock-current");
    close();
    expect(onClose).toHaveBeenCalled();
    await waitFor(() => expect(fake?.calls.map((c) => c.op)).toEqual(["HasAppLock"]));
  });
});
