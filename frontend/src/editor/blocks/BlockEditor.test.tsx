import { act, createEvent, fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { BlockEditor } from "./BlockEditor";
import { readBlocks } from "./read";
import { writeBlocks } from "./write";
import type { Block } from "./model";

vi.mock("../../appearance", () => ({ useTheme: () => ({ theme: {}, updateThemeSettings: vi.fn() }) }));

afterEach(() => vi.restoreAllMocks());

const text = (id: string, content: string, tag: "p" | "h1" = "p"): Block => ({ id, type: "text", tag, content });

function setup(blocks: Block[], notes = [{ id: "n1", title: "Plans" }]) {
  const onChange = vi.fn<(content: string) => void>();
  render(<BlockEditor initialContent={writeBlocks(blocks)} onChange={onChange} notes={notes} />);
  const stored = () => readBlocks(onChange.mock.lastCall?.[0] ?? "");
  return { onChange, stored, user: userEvent.setup() };
}

const editables = () => screen.getAllByTestId("block-text");
const shape = (blocks: readonly Block[]): unknown[] =>
  blocks.map((b) => (b.type === "columns" ? b.columns.map(shape) : b.type === "text" ? `${b.tag}:${b.content}` : "---"));

describe("BlockEditor", () => {
  it("shows the stored blocks through the sanitiser", () => {
    setup([text("a", "Title", "h1"), { id: "d", type: "divider" }, text("b", 'hi<img src="x" onerror="alert(1)">')]);
    expect(editables().map((e) => e.tagName)).toEqual(["H1", "P"]);
    expect(editables()[1]?.innerHTML).toBe('hi<img src="x">');
    expect(screen.getByTestId("block-divider")).toBeTruthy();
  });

  it("stores typed markup in block form", () => {
    const { stored } = setup([text("a", "")]);
    const area = editables()[0] as HTMLElement;
    area.innerHTML = "hello <b>you</b>";
    fireEvent.input(area);
    expect(shape(stored())).toEqual(["p:hello <b>you</b>"]);
  });

  it("Enter adds an empty text block below; Backspace in an empty block removes it", () => {
    const { stored } = setup([text("a", "one"), text("b", "two")]);
    fireEvent.keyDown(editables()[0] as HTMLElement, { key: "Enter" });
    expect(shape(stored())).toEqual(["p:one", "p:", "p:two"]);
    fireEvent.keyDown(editables()[1] as HTMLElement, { key: "Backspace" });
    expect(shape(stored())).toEqual(["p:one", "p:two"]);
  });

  it("Backspace in a block with text, or in the first block, removes nothing", () => {
    const { onChange } = setup([text("a", ""), text("b", "two")]);
    fireEvent.keyDown(editables()[1] as HTMLElement, { key: "Backspace" });
    fireEvent.keyDown(editables()[0] as HTMLElement, { key: "Backspace" });
    expect(onChange).not.toHaveBeenCalled();
  });

  it("shows the placeholder in an empty focused block", () => {
    setup([text("a", "x"), text("b", "")]);
    expect(screen.queryByText("Type '/' for commands")).toBeNull();
    fireEvent.focus(editables()[1] as HTMLElement);
    expect(screen.getByText("Type '/' for commands")).toBeTruthy();
  });

  it("'/' in an empty block opens the block menu; a choice sets the block; Escape closes", async () => {
    const { stored, user } = setup([text("a", "")]);
    fireEvent.keyDown(editables()[0] as HTMLElement, { key: "/" });
    const menu = screen.getByTestId("block-menu");
    expect(within(menu).getByText("Blocks")).toBeTruthy();
    expect(within(menu).getAllByRole("menuitem").map((b) => b.textContent)).toEqual([
      "Text", "Heading 1", "Heading 2", "Heading 3", "Checkbox", "Table 2×2", "Divider",
    ]);
    await user.click(within(menu).getByText("Divider"));
    expect(shape(stored())).toEqual(["---", "p:"]);
    fireEvent.keyDown(editables()[0] as HTMLElement, { key: "/" });
    await user.click(screen.getByText("Heading 2"));
    expect(editables()[0]?.tagName).toBe("H2");
    fireEvent.keyDown(editables()[0] as HTMLElement, { key: "/" });
    await user.keyboard("{Escape}");
    expect(screen.queryByTestId("block-menu")).toBeNull();
  });

  it("'/' in a block with text is typed as usual", () => {
    setup([text("a", "x")]);
    expect(fireEvent.keyDown(editables()[0] as HTMLElement, { key: "/" })).toBe(true);
    expect(screen.queryByTestId("block-menu")).toBeNull();
  });

  it("'+' adds a block below, '✕' removes a divider, a click below appends", async () => {
    const { stored, user } = setup([text("a", "one"), { id: "d", type: "divider" }]);
    await user.click(screen.getAllByTitle("Add block below")[0] as HTMLElement);
    expect(shape(stored())).toEqual(["p:one", "p:", "---"]);
    await user.click(screen.getByTitle("Remove divider"));
    expect(shape(stored())).toEqual(["p:one", "p:"]);
    await user.click(screen.getByTestId("block-editor-tail"));
    expect(shape(stored())).toEqual(["p:one", "p:", "p:"]);
  });

  it("dragging a block onto another's right quarter puts them side by side", () => {
    const { stored } = setup([text("a", "A"), text("b", "B")]);
    const rows = screen.getAllByTestId("block-row");
    const target = rows[1] as HTMLElement;
    vi.spyOn(target, "getBoundingClientRect").mockReturnValue(new DOMRect(0, 100, 400, 40));
    const dataTransfer = { setData: vi.fn(), setDragImage: vi.fn(), effectAllowed: "" };
    fireEvent.dragStart(within(rows[0] as HTMLElement).getByTitle("Drag to move"), { dataTransfer });
    // jsdom has no DragEvent, so the pointer position is put on the generic event by hand.
    for (const make of [createEvent.dragOver, createEvent.drop]) {
      const event = make(target, { dataTransfer });
      Object.defineProperties(event, { clientX: { value: 390 }, clientY: { value: 110 } });
      fireEvent(target, event);
    }
    expect(shape(stored())).toEqual([[["p:B"], ["p:A"]]]);
    expect(screen.getByTestId("block-columns")).toBeTruthy();
  });

  it("the grip's arrow keys move the block and keep the focus on it", async () => {
    const { stored, user } = setup([text("a", "A"), text("b", "B")]);
    const grip = within(screen.getAllByTestId("block-row")[1] as HTMLElement).getByTitle("Drag to move");
    grip.focus();
    await user.keyboard("{ArrowUp}");
    expect(shape(stored())).toEqual(["p:B", "p:A"]);
    expect(document.activeElement?.closest("[data-row-id]")?.getAttribute("data-row-id")).toBe("b");
  });

  it("keeps a ticked checkbox in the stored markup", () => {
    const { stored } = setup([text("a", '<input type="checkbox">&nbsp;x')]);
    const box = editables()[0]?.querySelector("input") as HTMLInputElement;
    act(() => box.click());
    expect(shape(stored())[0]).toMatch(/^p:<input type="checkbox" checked="true">/);
  });
});
