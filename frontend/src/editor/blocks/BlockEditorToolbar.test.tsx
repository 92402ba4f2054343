import { act, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { BlockEditor } from "./BlockEditor";
import { readBlocks } from "./read";
import { writeBlocks } from "./write";

vi.mock("../../appearance", () => ({ useTheme: () => ({ theme: {}, updateThemeSettings: vi.fn() }) }));

const execCommand = vi.fn<(command: string, ui?: boolean, value?: string) => boolean>(() => true);

beforeEach(() => {
  // jsdom has neither layout nor editing commands.
  Range.prototype.getBoundingClientRect = () => new DOMRect(100, 300, 40, 20);
  document.execCommand = execCommand;
});
afterEach(() => vi.clearAllMocks());

function selectWord(notes = [{ id: "n1", title: "Plans <b>2026</b>" }, { id: "n2", title: "Shopping" }]) {
  const onChange = vi.fn<(content: string) => void>();
  render(
    <BlockEditor
      initialContent={writeBlocks([{ id: "a", type: "text", tag: "p", content: "pick this word" }])}
      onChange={onChange}
      notes={notes}
    />,
  );
  const textNode = screen.getByTestId("block-text").firstChild as Text;
  const range = document.createRange();
  range.setStart(textNode, 5);
  range.setEnd(textNode, 9);
  act(() => {
    document.getSelection()?.removeAllRanges();
    document.getSelection()?.addRange(range);
    document.dispatchEvent(new Event("selectionchange"));
  });
  return { onChange, user: userEvent.setup() };
}

describe("the block editor's toolbar", () => {
  it("appears over a selection and sets the block's tag", async () => {
    const { onChange, user } = selectWord();
    await user.click(screen.getByTitle("Heading 1"));
    expect(readBlocks(onChange.mock.lastCall?.[0] ?? "")[0]).toMatchObject({ tag: "h1" });
  });

  it("steps the size up from text to heading 3", async () => {
    const { onChange, user } = selectWord();
    await user.click(screen.getByTitle("Increase Size"));
    expect(readBlocks(onChange.mock.lastCall?.[0] ?? "")[0]).toMatchObject({ tag: "h3" });
  });

  it("inserts a table of the picked size with its styles as written", async () => {
    const { onChange, user } = selectWord();
    await user.click(screen.getByTitle("Insert Table"));
    await user.click(screen.getByTestId("table-cell-2-2"));
    const [block] = readBlocks(onChange.mock.lastCall?.[0] ?? "");
    expect(block).toMatchObject({ content: expect.stringContaining('<table style="border-collapse:collapse;margin:8px 0;width:auto;">') });
  });

  it("runs the web view's command for the other items", async () => {
    const { user } = selectWord();
    await user.click(screen.getByTitle("Bold"));
    expect(execCommand).toHaveBeenCalledWith("bold", false, undefined);
  });

  it("links a note picked by title with the selected text", async () => {
    const { onChange, user } = selectWord();
    await user.click(screen.getByTitle("Link Note"));
    const search = screen.getByPlaceholderText("Search notes to link...");
    await user.type(search, "zzz");
    expect(screen.getByText("No notes found")).toBeTruthy();
    await user.clear(search);
    await user.type(search, "2026");
    await user.click(screen.getByText("Plans 2026"));
    expect(readBlocks(onChange.mock.lastCall?.[0] ?? "")[0]).toMatchObject({
      content: 'pick <a href="/dashboard?note=n1" style="color:#60a5fa;text-decoration:underline;">this</a>&nbsp; word',
    });
  });

  it("turns the selection into a task", async () => {
    const heard = vi.fn();
    window.addEventListener("corvella:create-task-from-selection", heard);
    const { user } = selectWord();
    await user.click(screen.getByTitle("Create task from selection"));
    window.removeEventListener("corvella:create-task-from-selection", heard);
    expect((heard.mock.calls[0]?.[0] as CustomEvent).detail).toEqual({ text: "this" });
  });
});
