import { beforeEach, describe, expect, it, vi } from "vitest";
import { onUiEvent } from "../../shell";
import { runAction } from "./runAction";

const toastError = vi.hoisted(() => vi.fn());
vi.mock("sonner", () => ({ toast: { error: toastError } }));

const inserted: string[] = [];
// Stands in for the web view's commands: style commands wrap the selection the way the engine does.
function fakeCommands() {
  inserted.length = 0;
  document.execCommand = vi.fn((command: string, _ui?: boolean, value?: string) => {
    const range = document.getSelection()!.getRangeAt(0);
    const wrap = (style: string) => {
      const span = document.createElement("span");
      span.setAttribute("style", style);
      range.surroundContents(span);
    };
    if (command === "insertHTML") inserted.push(value ?? "");
    if (command === "fontSize") wrap("font-size: -webkit-xxx-large;");
    if (command === "hiliteColor") wrap(`background-color: ${value};`);
    if (command === "foreColor") wrap(`color: ${value};`);
    return true;
  });
}

function note(html: string, select: (root: HTMLElement) => [Node, number, number]) {
  const root = document.createElement("div");
  root.innerHTML = html;
  document.body.append(root);
  const [node, start, end] = select(root);
  const range = document.createRange();
  range.setStart(node, start);
  range.setEnd(node, end);
  document.getSelection()!.removeAllRanges();
  document.getSelection()!.addRange(range);
  return root;
}

beforeEach(() => {
  document.body.innerHTML = "";
  toastError.mockReset();
  fakeCommands();
});

describe("runAction", () => {
  it.each([
    ["fontsizeUp", '<span style="font-size: 18px;">big</span>', "font-size: 20px;"],
    ["fontsizeDown", '<span style="font-size: 12px;">small</span>', "font-size: 12px;"],
  ] as const)("%s steps the size at the selection", (id, html, style) => {
    const root = note(html, (r) => [r.querySelector("span")!.firstChild!, 0, 3]);
    expect(runAction(root, { id })).toBe(true);
    expect(root.querySelector("span span")?.getAttribute("style")).toBe(style);
  });

  it("a collapsed selection keeps its size", () => {
    const root = note("text", (r) => [r.firstChild!, 1, 1]);
    expect(runAction(root, { id: "fontsizeUp" })).toBe(false);
    expect(document.execCommand).not.toHaveBeenCalled();
  });

  it.each([
    ["#FDE047", "background-color: rgba(253, 224, 71, 0.4);"],
    ["clear", "background-color: transparent;"],
  ])("highlight %s", (color, style) => {
    const root = note("<p>word</p>", (r) => [r.querySelector("p")!.firstChild!, 0, 4]);
    runAction(root, { id: "highlight", color });
    expect(root.querySelector("span")?.getAttribute("style")).toBe(style);
  });

  it("inserts a table with its stored styles intact, caret in the first cell", () => {
    const root = note("<p>x</p>", (r) => [r.querySelector("p")!.firstChild!, 1, 1]);
    expect(runAction(root, { id: "insertTable", rows: 2, cols: 3 })).toBe(true);
    const table = root.querySelector("table")!;
    expect(Array.from(table.rows, (row) => row.cells.length)).toEqual([3, 3]);
    expect(table.getAttribute("style")).toMatch(/^border: 1px solid color-mix\(in srgb, .+ 50%, transparent\);$/);
    expect(document.getSelection()!.getRangeAt(0).startContainer).toBe(table.rows[0]!.cells[0]);
  });

  it.each([
    ["columns on the empty line after a table", "<p><br></p>", (r: HTMLElement) => [r.querySelector("p")!, 0, 0] as [Node, number, number], "insertColumns", /^<section[^]*<\/section><p><br><\/p>$/],
    ["a table inside a line of text", "<p>two words</p>", (r: HTMLElement) => [r.querySelector("p")!.firstChild!, 3, 4] as [Node, number, number], "insertTable", /^<p>two<\/p><table[^]*<\/table><p><br><\/p><p>words<\/p>$/],
  ] as const)("puts %s after the paragraph, never inside it", (_, html, select, id, markup) => {
    const root = note(html, select);
    expect(runAction(root, id === "insertTable" ? { id, rows: 1, cols: 1 } : { id })).toBe(true);
    expect(root.querySelector("p section, p table")).toBeNull();
    expect(root.innerHTML).toMatch(markup);
  });

  it("refuses a table inside a table", () => {
    const root = note("<table><tbody><tr><td>cell</td></tr></tbody></table>", (r) => [r.querySelector("td")!.firstChild!, 1, 1]);
    expect(runAction(root, { id: "insertTable", rows: 2, cols: 2 })).toBe(false);
    expect(toastError).toHaveBeenCalledWith("Nested tables are not supported.");
    expect(inserted).toEqual([]);
  });

  it("inserts a checkbox at the start of the line in the note's shape", () => {
    const root = note('<input type="checkbox" class="cb-shape-round">\nsecond line', (r) => [r.lastChild!, 5, 5]);
    runAction(root, { id: "checklist", color: "#22C55E" });
    expect(root.innerHTML).toBe('<input type="checkbox" class="cb-shape-round">\n<input type="checkbox" class="cb-shape-round" style="color: #22C55E">&nbsp;second line');
    expect(document.getSelection()!.getRangeAt(0).toString()).toBe("");
  });

  it.each([
    ["  do this  ", [{ text: "do this" }]],
    ["   ", []],
  ])("createTask with %j", (text, events) => {
    const root = note(`<p>${text}</p>`, (r) => [r.querySelector("p")!.firstChild!, 0, text.length]);
    const seen: unknown[] = [];
    const stop = onUiEvent("corvella:create-task-from-selection", (detail) => seen.push(detail));
    expect(runAction(root, { id: "createTask" })).toBe(false);
    stop();
    expect(seen).toEqual(events);
  });

  it("Link Note asks the host for link mode with the selected text", () => {
    const root = note("<p>target</p>", (r) => [r.querySelector("p")!.firstChild!, 0, 6]);
    const requestLinkMode = vi.fn();
    runAction(root, { id: "noteLink" }, { requestLinkMode });
    expect(requestLinkMode).toHaveBeenCalledWith("target");
  });
});
