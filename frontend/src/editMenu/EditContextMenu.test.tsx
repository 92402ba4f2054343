import { act, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeHost, type FakeHost } from "../testing/fakeHost";
import { EditContextMenu } from "./EditContextMenu";

let host: FakeHost | null = null;
afterEach(() => host?.uninstall());

function Field() {
  const [value, setValue] = useState("hello world");
  return (
    <>
      <input data-testid="field" value={value} onChange={(e) => setValue(e.target.value)} />
      <output data-testid="state">{value}</output>
      <div data-testid="plain">plain</div>
    </>
  );
}

function setup(clipboard: () => unknown) {
  host = installFakeHost({ GetClipboardText: clipboard });
  render(
    <>
      <Field />
      <EditContextMenu />
    </>,
  );
  return screen.getByTestId("field") as HTMLInputElement;
}

const paste = async () => {
  fireEvent.click(screen.getByRole("menuitem", { name: "Paste" }));
  await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
};

describe("EditContextMenu", () => {
  it("opens on a text field, clamped inside the window, with its items in order", () => {
    const field = setup(() => "");
    const shown = fireEvent.contextMenu(field, { clientX: window.innerWidth - 5, clientY: 20 });
    expect(shown).toBe(false);
    const menu = screen.getByTestId("edit-menu");
    expect(menu.style.left).toBe(`${window.innerWidth - 188}px`);
    expect(menu.style.top).toBe("20px");
    expect(screen.getAllByRole("menuitem").map((b) => b.textContent)).toEqual(["Undo", "Cut", "Copy", "Paste", "Select All"]);
  });

  it("leaves the default menu elsewhere", () => {
    setup(() => "");
    expect(fireEvent.contextMenu(screen.getByTestId("plain"))).toBe(true);
    expect(screen.queryByTestId("edit-menu")).toBeNull();
  });

  it("pastes the host's clipboard over the selection, and the field's owner hears it", async () => {
    const field = setup(() => "there");
    field.setSelectionRange(6, 11);
    fireEvent.contextMenu(field);
    await paste();
    expect(screen.getByTestId("state").textContent).toBe("hello there");
    expect(screen.queryByTestId("edit-menu")).toBeNull();
    expect(document.activeElement).toBe(field);
  });

  it("pastes nothing, silently, when the clipboard cannot be read", async () => {
    const error = vi.spyOn(console, "error");
    const field = setup(() => {
      throw new Error("no clipboard");
    });
    fireEvent.contextMenu(field);
    await paste();
    expect(field.value).toBe("hello world");
    expect(error).not.toHaveBeenCalled();
  });

  it.each([
    ["a scroll", () => fireEvent.scroll(window)],
    ["a press on the backdrop", () => fireEvent.mouseDown(screen.getByTestId("edit-menu-backdrop"))],
    ["Escape", () => fireEvent.keyDown(document.activeElement ?? document.body, { key: "Escape" })],
  ])("closes on %s", (_name, close) => {
    fireEvent.contextMenu(setup(() => ""));
    act(close);
    expect(screen.queryByTestId("edit-menu")).toBeNull();
  });

  it("closes when its field leaves the page", async () => {
    setup(() => "");
    const field = document.body.appendChild(document.createElement("textarea"));
    fireEvent.contextMenu(field);
    expect(screen.getByTestId("edit-menu")).toBeTruthy();
    await act(async () => field.remove());
    expect(screen.queryByTestId("edit-menu")).toBeNull();
  });

  describe("spelling", () => {
    function SpellField({ spellCheck }: { spellCheck: boolean }) {
      const [value, setValue] = useState("I recieve it");
      return (
        <>
          <textarea data-testid="spell" spellCheck={spellCheck} value={value} onChange={(e) => setValue(e.target.value)} />
          <output data-testid="spell-state">{value}</output>
        </>
      );
    }

    function open(spellCheck: boolean, suggestions: string[] = ["receive", "relieve"]) {
      host = installFakeHost({ CheckSpelling: (word) => ({ misspelled: word === "recieve", suggestions: word === "recieve" ? suggestions : [] }) });
      // No field here can take typed text, so the replacement goes in through the field's own range.
      document.execCommand = vi.fn(() => false);
      render(
        <>
          <SpellField spellCheck={spellCheck} />
          <EditContextMenu />
        </>,
      );
      const field = screen.getByTestId("spell") as HTMLTextAreaElement;
      field.setSelectionRange(4, 4);
      fireEvent.contextMenu(field);
      return act(() => new Promise((resolve) => setTimeout(resolve, 20)));
    }

    it("offers the dictionary's suggestions first and puts the one picked in the word's place", async () => {
      await open(true);
      expect(host?.calls.filter((c) => c.op === "CheckSpelling").map((c) => c.args)).toEqual([["recieve"]]);
      expect(screen.getAllByRole("menuitem").map((b) => b.textContent)).toEqual(["receive", "relieve", "Undo", "Cut", "Copy", "Paste", "Select All"]);
      fireEvent.click(screen.getByRole("menuitem", { name: "receive" }));
      expect(screen.getByTestId("spell-state").textContent).toBe("I receive it");
      expect(screen.queryByTestId("edit-menu")).toBeNull();
    });

    it("says so when the dictionary has no suggestion", async () => {
      await open(true, []);
      expect(screen.getByTestId("spelling-suggestions").textContent).toBe("No suggestions");
    });

    it("asks nothing with spell checking off", async () => {
      await open(false);
      expect(host?.calls.some((c) => c.op === "CheckSpelling")).toBe(false);
      expect(screen.queryByTestId("spelling-suggestions")).toBeNull();
      expect(screen.getAllByRole("menuitem")).toHaveLength(5);
    });
  });
});
