import { act, fireEvent, render, screen } from "@testing-library/react";
import { createRef } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { routeHostEvents } from "../../shell";
import { installFakeHost, type FakeHost } from "../../testing/fakeHost";
import type { EditorHandle } from "../types";
import { Editor } from "./Editor";

const toastError = vi.hoisted(() => vi.fn());
vi.mock("sonner", () => ({ toast: { error: toastError } }));

function mount(initialContent: string) {
  const onChange = vi.fn();
  const onSave = vi.fn();
  const onSubmit = vi.fn();
  const ref = createRef<EditorHandle>();
  render(<Editor ref={ref} initialContent={initialContent} onChange={onChange} onSave={onSave} onSubmit={onSubmit} notes={[]} />);
  const area = screen.getByTestId("rich-editor");
  return { area, onChange, onSave, onSubmit, handle: () => ref.current! };
}

function caret(node: Node, offset: number, end = offset, endNode = node) {
  const range = document.createRange();
  range.setStart(node, offset);
  range.setEnd(endNode, end);
  document.getSelection()!.removeAllRanges();
  document.getSelection()!.addRange(range);
}

// jsdom has no editing commands; these tests record what the editor asks of them.
const commands: Array<[string, string | undefined]> = [];
beforeEach(() => {
  commands.length = 0;
  document.execCommand = vi.fn((command: string, _ui?: boolean, value?: string) => {
    commands.push([command, value]);
    return true;
  });
  Range.prototype.getBoundingClientRect = () => new DOMRect();
  Element.prototype.scrollIntoView = vi.fn();
});
afterEach(() => toastError.mockReset());

// Hosts installed by a case are removed after it, passed or failed.
const installed: FakeHost[] = [];
const hosted = (...args: Parameters<typeof installFakeHost>) => {
  const host = installFakeHost(...args);
  installed.push(host);
  return host;
};
afterEach(() => installed.splice(0).forEach((host) => host.uninstall()));

describe("Editor", () => {
  it("loads Markdown-like text formatted and stored markup sanitised", () => {
    const { area } = mount('- a\n- b\n<img src="x.png" onerror="alert(1)"><a href="javascript:alert(1)">j</a>');
    expect(area.querySelectorAll("ul > li")).toHaveLength(2);
    expect(area.querySelector("img")?.hasAttribute("onerror")).toBe(false);
    expect(area.querySelector("a")?.getAttribute("href") ?? null).toBeNull();
  });

  it("shows the placeholder only while empty, and reports the stored form once asked", () => {
    const { area, onChange, handle } = mount("");
    expect(screen.getByTestId("editor-placeholder").textContent).toBe("Start typing...");
    area.innerHTML = "a<div>b</div>";
    fireEvent.input(area);
    act(() => handle().flush!());
    expect(onChange).toHaveBeenLastCalledWith("a\nb");
    expect(screen.queryByTestId("editor-placeholder")).toBeNull();
    expect(area.getAttribute("spellcheck")).toBe("true");
  });

  it("cleans up an emptied code block after Backspace and reports it", () => {
    const { area, onChange, handle } = mount("<pre>x</pre>");
    fireEvent.keyDown(area, { key: "Backspace" });
    area.querySelector("pre")!.textContent = "\u200b";
    fireEvent.input(area);
    expect(area.innerHTML).toBe("<div><br></div>");
    act(() => handle().flush!());
    expect(onChange).toHaveBeenLastCalledWith("\n");
  });

  it.each([
    [{ key: "s", ctrlKey: true }, "onSave"],
    [{ key: "Enter", metaKey: true }, "onSubmit"],
  ] as const)("%o asks the host to save", (keys, callback) => {
    const editor = mount("x");
    fireEvent.keyDown(editor.area, keys);
    expect(editor[callback]).toHaveBeenCalledTimes(1);
  });

  it.each([
    ["Tab in a list item", "<ul><li>item</li></ul>", { key: "Tab" }, [["indent", undefined]]],
    ["Shift+Tab in a list item", "<ul><li>item</li></ul>", { key: "Tab", shiftKey: true }, [["outdent", undefined]]],
    ["Tab in text", "<p>item</p>", { key: "Tab" }, [["insertText", "    "]]],
    ["Shift+Tab in text", "<p>item</p>", { key: "Tab", shiftKey: true }, []],
    ["Ctrl+Shift+8", "<p>item</p>", { key: "*", code: "Digit8", ctrlKey: true, shiftKey: true }, [["insertUnorderedList", undefined]]],
    ["Ctrl+Alt+2", "<p>item</p>", { key: "2", code: "Digit2", ctrlKey: true, altKey: true }, [["formatBlock", "h2"]]],
    ["Ctrl+Alt+2 in a heading 2", "<h2>item</h2>", { key: "2", code: "Digit2", ctrlKey: true, altKey: true }, [["formatBlock", "div"]]],
  ])("%s", (_, html, keys, sent) => {
    const { area } = mount(html);
    caret(area.querySelector("li, p, h2")!.firstChild!, 2);
    fireEvent.keyDown(area, keys);
    expect(commands).toEqual(sent);
  });

  it.each([
    ["after", "\u00a0cell", 5, "cell"],
    ["before", "cell\u00a0", 4, "cell"],
  ])("text typed %s an empty cell's placeholder takes its place", (_, typedText, at, left) => {
    const { area } = mount('<table class="border-collapse my-4 w-full"><tbody><tr><td class="p-2 min-w-[50px]">&nbsp;</td></tr></tbody></table>');
    const cell = area.querySelector("td")!;
    cell.firstChild!.textContent = typedText;
    caret(cell.firstChild!, at);
    fireEvent.input(area);
    expect(cell.textContent).toBe(left);
    expect(document.getSelection()!.getRangeAt(0).startOffset).toBe(4);
  });

  it("Enter on a --- line puts a divider and an empty line in its place", () => {
    const { area, onChange } = mount("<div>a</div>---");
    caret(area.lastChild!, 3);
    fireEvent.keyDown(area, { key: "Enter" });
    expect(area.innerHTML).toBe('<div>a</div><hr class="my-4 border-t-4 border-gray-600"><div><br></div>');
    // No blank line above "a"; the empty line after the divider stays.
    expect(onChange).toHaveBeenLastCalledWith('a<hr class="my-4 border-t-4 border-gray-600">\n\n');
  });

  it("a click on a checkbox stores its state; unticking all reports only a change", () => {
    const { area, onChange, handle } = mount('<p><input type="checkbox" class="cb-shape-default" style="color: #a855f7">&nbsp;task</p>');
    const box = area.querySelector("input")!;
    fireEvent.click(box);
    expect(box.getAttribute("checked")).toBe("true");
    expect(onChange).toHaveBeenLastCalledWith(expect.stringContaining('checked="true"'));
    expect(handle().uncheckAllCheckboxes()).toBe(true);
    expect(onChange).toHaveBeenLastCalledWith(expect.not.stringContaining("checked"));
    onChange.mockClear();
    expect(handle().uncheckAllCheckboxes()).toBe(false);
    expect(onChange).not.toHaveBeenCalled();
    expect(handle().setAllCheckboxesStyle("round")).toBe(true);
    expect(onChange).toHaveBeenLastCalledWith(expect.stringContaining("cb-shape-round"));
  });

  it("a click at the start of an emoji checkbox line flips the mark", () => {
    const { area, onChange } = mount("<p>x</p>⬜ task");
    caret(area.lastChild!, 1);
    fireEvent.click(area);
    expect(area.lastChild?.textContent).toBe("☑️ task");
    expect(onChange).toHaveBeenLastCalledWith("<p>x</p>\n☑️ task");
  });

  it("findAndSelect selects the index-th match", () => {
    const { handle } = mount("<p>Cat and cat</p>");
    handle().findAndSelect("CAT", 1);
    act(() => void document.dispatchEvent(new Event("selectionchange")));
    const range = document.getSelection()!.getRangeAt(0);
    expect([range.toString(), range.startOffset]).toEqual(["cat", 8]);
    expect(screen.queryByTestId("selection-toolbar")).toBeNull();
  });

  it("inserts a note link at the caret as a link with the title", () => {
    const { area, handle } = mount("<p>see </p>");
    caret(area.querySelector("p")!.firstChild!, 4);
    // Link mode takes the focus away; the editor puts back the caret it saw last.
    act(() => void document.dispatchEvent(new Event("selectionchange")));
    document.getSelection()!.removeAllRanges();
    handle().insertNoteLink("n1", "");
    expect(area.innerHTML).toBe('<p>see <a href="/dashboard?note=n1">Untitled</a></p>');
    const at = document.getSelection()!.getRangeAt(0);
    expect([at.startContainer, at.startOffset]).toEqual([area.querySelector("p"), 2]);
  });
});

describe("Editor selection", () => {
  const selectionChanged = () => act(() => void document.dispatchEvent(new Event("selectionchange")));

  it("shows the toolbar over a selection and carries its choice out there", () => {
    const { area } = mount("<p>write the report</p>");
    const text = area.querySelector("p")!.firstChild!;
    caret(text, 6, 16);
    selectionChanged();
    const seen: unknown[] = [];
    window.addEventListener("corvella:create-task-from-selection", (e) => seen.push((e as CustomEvent).detail), { once: true });
    fireEvent.click(screen.getByTestId("toolbar-createTask"));
    expect(seen).toEqual([{ text: "the report" }]);
    caret(text, 2);
    selectionChanged();
    expect(screen.queryByTestId("selection-toolbar")).toBeNull();
  });

  it("offers the table menu while the caret is in a table", () => {
    const { area, onChange } = mount('<table><tbody><tr><td>a</td></tr></tbody></table>');
    expect(screen.queryByTestId("table-menu")).toBeNull();
    caret(area.querySelector("td")!.firstChild!, 1);
    selectionChanged();
    fireEvent.click(screen.getByRole("button", { name: "Row" }));
    fireEvent.click(screen.getByRole("menuitem", { name: "Add Row Below" }));
    expect(area.querySelectorAll("tr")).toHaveLength(2);
    expect(onChange).toHaveBeenLastCalledWith(expect.stringMatching(/<tr>.*<tr>/));
  });
});

describe("Editor clipboard", () => {
  const clipboard = (data: Record<string, string>, files: File[] = []) => ({
    files,
    items: [],
    getData: (type: string) => data[type] ?? "",
    setData: vi.fn((type: string, value: string) => (data[type] = value)),
  });

  it("copies the selection inside the copy marker", () => {
    const { area } = mount("<p><b>bold</b> text</p>");
    caret(area.querySelector("b")!.firstChild!, 0, 5, area.querySelector("p")!.lastChild!);
    const data: Record<string, string> = {};
    fireEvent.copy(area, { clipboardData: clipboard(data) });
    expect(data).toEqual({ "text/html": '<div data-corvella-copy="1"><b>bold</b> text</div>', "text/plain": "bold text" });
  });

  it("pastes plain text as typed text, never as markup", () => {
    const { area } = mount("x");
    caret(area.firstChild!, 1);
    fireEvent.paste(area, { clipboardData: clipboard({ "text/html": "<i>a</i>", "text/plain": "<a>\r\nb" }) });
    expect(commands).toEqual([["insertText", "<a>\nb"]]);
  });

  it("pastes our own copy as its markup, without handlers", () => {
    const { area, onChange } = mount("x");
    caret(area.firstChild!, 1);
    const html = '<div data-corvella-copy="1"><b onclick="alert(1)">bold</b></div>';
    fireEvent.paste(area, { clipboardData: clipboard({ "text/html": html, "text/plain": "bold" }) });
    expect(area.innerHTML).toBe("x<b>bold</b>");
    expect(onChange).toHaveBeenLastCalledWith("x<b>bold</b>");
  });

  it.each([
    ["with the host", () => "/attachments/abc.png", "/attachments/abc.png"],
    [
      "when saving fails",
      () => {
        throw new Error("disk full");
      },
      "data:image/png;base64,iVBO",
    ],
  ])("pastes a PNG %s", async (_, save, src) => {
    const host = installFakeHost({ SaveAttachment: save });
    vi.spyOn(console, "error").mockImplementation(() => {});
    const { area, onChange } = mount("x");
    caret(area.firstChild!, 1);
    const png = new File([Uint8Array.from(atob("iVBO"), (c) => c.charCodeAt(0))], "shot.png", { type: "image/png" });
    const inserted = new Promise((resolve) => onChange.mockImplementation(resolve));
    await act(async () => {
      fireEvent.paste(area, { clipboardData: clipboard({}, [png]) });
      await inserted;
    });
    expect(host.calls[0]?.args[1]).toBe("png");
    expect(area.innerHTML).toBe(`x<img src="${src}" style="max-width:100%;border-radius:8px;"><br>`);
    host.uninstall();
  });

  // The real window's page gets a paste event without types, items or files for an image on the desktop's clipboard.
  it("asks the host for the clipboard's image when the paste carries nothing", async () => {
    const host = hosted({ PasteClipboardImage: () => "/attachments/clip.png" });
    const { area, onChange } = mount("x");
    caret(area.firstChild!, 1);
    await act(async () => {
      fireEvent.paste(area, { clipboardData: clipboard({}) });
      await vi.waitFor(() => expect(onChange).toHaveBeenCalled());
    });
    expect(host.calls).toEqual([{ op: "PasteClipboardImage", args: [] }]);
    expect(area.innerHTML).toBe('x<img src="/attachments/clip.png" style="max-width:100%;border-radius:8px;"><br>');
  });

  it.each([
    ["no image on the clipboard", () => "", null],
    [
      "a clipboard that cannot be read",
      () => {
        throw new Error("paste image: read clipboard: quitting");
      },
      "Could not insert the image: read clipboard: quitting",
    ],
  ])("a paste with nothing in it and %s inserts nothing", async (_, answer, toastText) => {
    const host = hosted({ PasteClipboardImage: answer });
    vi.spyOn(console, "error").mockImplementation(() => {});
    const { area, onChange } = mount("x");
    caret(area.firstChild!, 1);
    await act(async () => {
      fireEvent.paste(area, { clipboardData: clipboard({}) });
      await vi.waitFor(() => expect(host.calls).toHaveLength(1));
    });
    await act(async () => {});
    expect(area.innerHTML).toBe("x");
    expect(onChange).not.toHaveBeenCalled();
    if (toastText) expect(toastError).toHaveBeenCalledWith(toastText);
    else expect(toastError).not.toHaveBeenCalled();
  });

  it("never asks the host when the paste has text", () => {
    const host = hosted({ PasteClipboardImage: () => "/attachments/clip.png" });
    const { area } = mount("x");
    caret(area.firstChild!, 1);
    fireEvent.paste(area, { clipboardData: clipboard({ "text/plain": "words" }) });
    expect(host.calls).toEqual([]);
  });
});

describe("Editor images from files", () => {
  const file = (name: string, type: string, bytes = 4) => new File([new Uint8Array(bytes)], name, { type });
  const drop = (area: HTMLElement, files: File[]) =>
    fireEvent.drop(area, { dataTransfer: { files, items: [], types: ["Files"], getData: () => "" } });

  // A kind the store would not show safely (SVG) or cannot show is named in a toast and never stored.
  it("stores dropped images and refuses other files with a toast", async () => {
    const host = hosted({ SaveAttachment: () => "/attachments/d.gif" });
    document.elementFromPoint = () => null;
    const { area, onChange } = mount("x");
    caret(area.firstChild!, 1);
    await act(async () => {
      drop(area, [file("logo.svg", "image/svg+xml"), file("anim.gif", "image/gif"), file("notes.txt", "text/plain")]);
      await vi.waitFor(() => expect(onChange).toHaveBeenCalled());
    });
    expect(host.calls.map((c) => [c.op, c.args[1]])).toEqual([["SaveAttachment", "gif"]]);
    expect(area.querySelectorAll("img")).toHaveLength(1);
    expect(toastError.mock.calls).toEqual([
      ["logo.svg is not a PNG, JPEG, GIF, WebP, AVIF, BMP or ICO image"],
      ["notes.txt is not a PNG, JPEG, GIF, WebP, AVIF, BMP or ICO image"],
    ]);
  });

  it("refuses a dropped image over 25 MB before reading it", async () => {
    const host = hosted({ SaveAttachment: () => "/attachments/x.png" });
    const big = file("huge.png", "image/png");
    Object.defineProperty(big, "size", { value: 25 * 1024 * 1024 + 1 });
    const { area, onChange } = mount("x");
    await act(async () => drop(area, [big]));
    expect(toastError).toHaveBeenCalledWith("huge.png is larger than 25 MB");
    expect(host.calls).toEqual([]);
    expect(onChange).not.toHaveBeenCalled();
  });

  const image = '<img src="/attachments/chosen.jpg" style="max-width:100%;border-radius:8px;"><br>';
  it.each([
    ["the key Ctrl+Shift+I", 1, (area: HTMLElement) => fireEvent.keyDown(area, { key: "I", ctrlKey: true, shiftKey: true }), `<p>a${image}bc</p>`],
    [
      "the toolbar",
      2,
      () => fireEvent.click(screen.getByRole("button", { name: "Insert image… (Ctrl+Shift+I)" })),
      `<p>a${image}c</p>`,
    ],
  ])("Insert image… from %s stores the chosen file and inserts it where the selection is", async (_, end, ask, markup) => {
    const host = hosted({ InsertImageDialog: () => "/attachments/chosen.jpg" });
    const { area, onChange } = mount("<p>abc</p>");
    caret(area.querySelector("p")!.firstChild!, 1, end);
    act(() => void document.dispatchEvent(new Event("selectionchange")));
    await act(async () => {
      ask(area);
      await vi.waitFor(() => expect(onChange).toHaveBeenCalled());
    });
    expect(host.calls).toEqual([{ op: "InsertImageDialog", args: [] }]);
    expect(area.innerHTML).toBe(markup);
  });

  it.each([
    ["a cancelled dialog", () => "", null],
    [
      "a file that is not an image",
      () => {
        throw new Error("insert image: the file is not a PNG, JPEG, GIF, WebP, AVIF, BMP or ICO image");
      },
      "Could not insert the image: the file is not a PNG, JPEG, GIF, WebP, AVIF, BMP or ICO image",
    ],
  ])("Insert image… with %s changes nothing", async (_, answer, toastText) => {
    const host = hosted({ InsertImageDialog: answer });
    vi.spyOn(console, "error").mockImplementation(() => {});
    const { area, onChange } = mount("ab");
    caret(area.firstChild!, 1);
    await act(async () => {
      fireEvent.keyDown(area, { key: "I", ctrlKey: true, shiftKey: true });
      await vi.waitFor(() => expect(host.calls).toHaveLength(1));
    });
    await act(async () => {});
    expect(area.innerHTML).toBe("ab");
    expect(onChange).not.toHaveBeenCalled();
    if (toastText) expect(toastError).toHaveBeenCalledWith(toastText);
    else expect(toastError).not.toHaveBeenCalled();
  });
});

// The real window hands the page another program's image files by path, with the point they were let go at.
describe("Editor images dropped on the window by path", () => {
  let stop = () => {};
  const doc = document as { caretRangeFromPoint?: (x: number, y: number) => Range | null };
  afterEach(() => {
    stop();
    delete doc.caretRangeFromPoint;
  });
  /** The editor over a host whose StoreImageFile answers from `stored` by path (an error's text when not a path). */
  function setup(stored: Record<string, string>) {
    const host = hosted({
      StoreImageFile: (path) => {
        const answer = stored[String(path)]!;
        if (!answer.startsWith("/attachments/")) throw new Error(answer);
        return answer;
      },
    });
    stop = routeHostEvents();
    const mounted = mount("<p>abc</p>");
    const text = mounted.area.querySelector("p")!.firstChild!;
    // The point (5, 6) is over "a|bc"; anywhere else is outside the editor.
    document.elementFromPoint = (x, y) => (x === 5 && y === 6 ? mounted.area.querySelector("p") : document.body);
    doc.caretRangeFromPoint = () => {
      const range = document.createRange();
      range.setStart(text, 1);
      return range;
    };
    caret(text, 3);
    return { host, ...mounted };
  }
  const img = (src: string) => `<img src="${src}" style="max-width:100%;border-radius:8px;">`;

  it("stores each image through the host and inserts them, in order, where they were let go", async () => {
    const { host, area, onChange } = setup({ "/home/u/coast.png": "/attachments/c.png", "/home/u/pier.jpg": "/attachments/p.jpg" });
    await act(async () => {
      host.emit("images-dropped", { paths: ["/home/u/coast.png", "/home/u/pier.jpg"], x: 5, y: 6 });
      await vi.waitFor(() => expect(onChange).toHaveBeenCalled());
    });
    expect(host.calls).toEqual([
      { op: "StoreImageFile", args: ["/home/u/coast.png"] },
      { op: "StoreImageFile", args: ["/home/u/pier.jpg"] },
    ]);
    expect(area.innerHTML).toBe(`<p>a${img("/attachments/c.png")}<br>${img("/attachments/p.jpg")}<br>bc</p>`);
    expect(toastError).not.toHaveBeenCalled();
  });

  it.each([
    ["outside the editor", { paths: ["/home/u/coast.png"], x: 500, y: 6 }],
    ["at no point", { paths: ["/home/u/coast.png"] }],
  ])("does nothing with images let go %s", async (_, payload) => {
    const { host, area, onChange } = setup({ "/home/u/coast.png": "/attachments/c.png" });
    await act(async () => host.emit("images-dropped", payload));
    await act(async () => {});
    expect(host.calls).toEqual([]);
    expect(area.innerHTML).toBe("<p>abc</p>");
    expect(onChange).not.toHaveBeenCalled();
  });

  it("names a file the host refuses in a toast and still inserts the others", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const { host, area, onChange } = setup({
      "/home/u/coast.png": "store image: the file is not a PNG, JPEG, GIF, WebP, AVIF, BMP or ICO image",
      "/home/u/pier.jpg": "/attachments/p.jpg",
    });
    await act(async () => {
      host.emit("images-dropped", { paths: ["/home/u/coast.png", "/home/u/pier.jpg"], x: 5, y: 6 });
      await vi.waitFor(() => expect(onChange).toHaveBeenCalled());
    });
    expect(toastError.mock.calls).toEqual([["Could not insert coast.png: the file is not a PNG, JPEG, GIF, WebP, AVIF, BMP or ICO image"]]);
    expect(area.querySelectorAll("img")).toHaveLength(1);
    expect(area.querySelector("img")!.getAttribute("src")).toBe("/attachments/p.jpg");
  });
});
