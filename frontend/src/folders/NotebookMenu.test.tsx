import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import type { FolderRow } from "../data";
import { NotebookMenu } from "./NotebookMenu";

const folder = { id: "f1", name: "Work", parent_id: null, position: 0 } as unknown as FolderRow;

function renderMenu() {
  const onClose = vi.fn();
  const noop = () => {};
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
