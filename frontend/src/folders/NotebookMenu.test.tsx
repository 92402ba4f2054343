import { fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import type { FolderRow } from "../data";
import { NotebookMenu } from "./NotebookMenu";

const folder = { id: "f1", name: "Work", parent_id: null, position: 0 } as unknown as FolderRow;
const noop = () => {};

function renderMenu() {
  const onClose = vi.fn();
  render(
    <div>
      <button type="button" data-notebook-options="f1">own options</button>
      <button type="button" data-notebook-options="f2">other options</button>
      <p>elsewhere</p>
      <NotebookMenu folder={folder} folders={[folder]} canNest onSubNotebook={noop} onRename={noop} onIcon={noop} onIconImage={noop} onIconSize={noop} onMoveTo={noop} onDelete={noop} onClose={onClose} />
    </div>,
  );
  return onClose;
}

describe("NotebookMenu", () => {
  it.each([
    ["a press elsewhere", () => fireEvent.pointerDown(screen.getByText("elsewhere")), 1],
    ["a press on another row's options", () => fireEvent.pointerDown(screen.getByText("other options")), 1],
    ["Escape", () => fireEvent.keyDown(window, { key: "Escape" }), 1],
    ["a press inside the menu", () => fireEvent.pointerDown(screen.getByText("Rename")), 0],
    // Its own button toggles it; closing here too would open it again at once.
    ["a press on its own row's options", () => fireEvent.pointerDown(screen.getByText("own options")), 0],
  ])("%s closes it %i time(s)", (_, act, closes) => {
    const onClose = renderMenu();
    act();
    expect(onClose).toHaveBeenCalledTimes(closes);
  });
});

describe("NotebookMenu from the keyboard", () => {
  it("starts on its first item, moves with the arrows, Home and End (wrapping), and Move to... opens on its first target", async () => {
    const user = userEvent.setup();
    renderMenu();
    expect(document.activeElement).toBe(screen.getByRole("menuitem", { name: "New sub-notebook" }));
    const keys: [string, string][] = [
      ["{ArrowDown}", "Rename"],
      ["{ArrowUp}", "New sub-notebook"],
      ["{ArrowUp}", "Delete"],
      ["{ArrowDown}", "New sub-notebook"],
      ["{End}", "Delete"],
      ["{Home}", "New sub-notebook"],
    ];
    for (const [key, item] of keys) {
      await user.keyboard(key);
      expect(document.activeElement).toBe(screen.getByRole("menuitem", { name: item }));
    }
    await user.keyboard("{End}{ArrowUp}{Enter}");
    expect(document.activeElement).toBe(screen.getByRole("menuitem", { name: "— Top level —" }));
  });

  it("gives focus back to the options button when it closes", async () => {
    const user = userEvent.setup();
    function Toggle() {
      const [open, setOpen] = useState(false);
      return (
        <>
          <button type="button" onClick={() => setOpen(true)}>options</button>
          {open && <NotebookMenu folder={folder} folders={[folder]} canNest={false} onSubNotebook={noop} onRename={noop} onIcon={noop} onIconImage={noop} onIconSize={noop} onMoveTo={noop} onDelete={noop} onClose={() => setOpen(false)} />}
        </>
      );
    }
    render(<Toggle />);
    await user.click(screen.getByText("options"));
    expect(document.activeElement).toBe(screen.getByRole("menuitem", { name: "Rename" }));
    await user.keyboard("{Escape}");
    expect(screen.queryByRole("menu")).toBeNull();
    expect(document.activeElement).toBe(screen.getByText("options"));
  });
});
