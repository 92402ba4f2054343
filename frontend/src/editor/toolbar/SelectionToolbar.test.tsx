import { act, fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { SelectionToolbar } from "./SelectionToolbar";
import { saveToolbarLayout, TOOLBAR_LAYOUT_KEY } from "./layout";
import { paletteKeys } from "./palettes";
import { toolbarItemIds, type ToolbarItemId } from "./types";

const updateThemeSettings = vi.fn();
vi.mock("../../appearance", async () => ({
  ...(await vi.importActual("../../appearance")),
  useTheme: () => ({ theme: { checkboxSize: 1.2, checkboxStyle: "square" }, updateThemeSettings }),
}));

afterEach(() => {
  localStorage.clear();
  vi.clearAllMocks();
});

const anchor = new DOMRect(100, 300, 50, 20);

function setup(active: ToolbarItemId[] = []) {
  const onAction = vi.fn();
  const onDismiss = vi.fn();
  render(<SelectionToolbar anchor={anchor} onAction={onAction} onDismiss={onDismiss} active={new Set(active)} />);
  return { onAction, onDismiss, user: userEvent.setup() };
}

const titles = () => within(screen.getByTestId("selection-toolbar")).getAllByRole("button").map((b) => b.title);

describe("SelectionToolbar", () => {
  it("draws nothing without an anchor", () => {
    render(<SelectionToolbar anchor={null} onAction={vi.fn()} active={new Set()} />);
    expect(screen.queryByTestId("selection-toolbar")).toBeNull();
  });

  it("draws the default items with their tooltips, then the task button", () => {
    setup();
    expect(titles()).toEqual([
      "Bold", "Italic", "Underline", "Text Color", "Highlight", "Heading 1", "Heading 2", "Heading 3", "Normal Text",
      "Align Left", "Align Center", "Align Right", "Increase Size", "Decrease Size", "Font Family", "Bullet List",
      "Ordered List", "Checklist Color", "Quote", "Code", "Link", "Link Note", "Emoji", "2 Columns", "Insert Table",
      "Insert image… (Ctrl+Shift+I)",
      "Create task from selection",
    ]);
  });

  it("follows a saved layout while open", () => {
    setup();
    const disabled = toolbarItemIds.filter((id) => id !== "link" && id !== "bold");
    act(() => saveToolbarLayout({ order: ["link", "bold"], disabled }));
    expect(titles()).toEqual(["Link", "Bold", "Create task from selection"]);
  });

  it("rereads the layout when another window changes it", () => {
    setup();
    localStorage.setItem(TOOLBAR_LAYOUT_KEY, JSON.stringify({ order: [], disabled: toolbarItemIds.filter((id) => id !== "code") }));
    act(() => window.dispatchEvent(new StorageEvent("storage", { key: TOOLBAR_LAYOUT_KEY })));
    expect(titles()).toEqual(["Code", "Create task from selection"]);
  });

  it.each([
    ["Bold", { id: "bold" }],
    ["Link Note", { id: "noteLink" }],
    ["2 Columns", { id: "insertColumns" }],
    ["Create task from selection", { id: "createTask" }],
  ])("%s reports its action and keeps the editor's selection", async (title, action) => {
    const { onAction, user } = setup();
    const button = screen.getByTitle(title);
    expect(fireEvent.mouseDown(button)).toBe(false);
    await user.click(button);
    expect(onAction).toHaveBeenCalledWith(action);
  });

  it("shows active items as pressed", () => {
    setup(["bold", "h2"]);
    expect(screen.getByTitle("Bold").getAttribute("aria-pressed")).toBe("true");
    expect(screen.getByTitle("Heading 2").getAttribute("aria-pressed")).toBe("true");
    expect(screen.getByTitle("Italic").getAttribute("aria-pressed")).toBe("false");
  });

  it("moves focus with the arrow keys", async () => {
    const { user } = setup();
    screen.getByTitle("Bold").focus();
    await user.keyboard("{ArrowRight}");
    expect(document.activeElement).toBe(screen.getByTitle("Italic"));
    await user.keyboard("{ArrowLeft}{ArrowLeft}");
    expect(document.activeElement).toBe(screen.getByTitle("Create task from selection"));
  });

  it("wraps Shift+Tab from the first button to the last, also as WebKitGTK reports it", () => {
    setup();
    for (const key of ["Tab", "Unidentified"]) {
      screen.getByTitle("Bold").focus();
      fireEvent.keyDown(screen.getByTitle("Bold"), { key, code: "Tab", shiftKey: true });
      expect(document.activeElement).toBe(screen.getByTitle("Create task from selection"));
    }
  });

  it("Escape closes the open popup first, then dismisses", async () => {
    const { onDismiss, user } = setup();
    await user.click(screen.getByTitle("Font Family"));
    expect(screen.getByTestId("toolbar-popup-fontFamily")).toBeTruthy();
    await user.keyboard("{Escape}");
    expect(screen.queryByTestId("toolbar-popup-fontFamily")).toBeNull();
    expect(onDismiss).not.toHaveBeenCalled();
    await user.keyboard("{Escape}");
    expect(onDismiss).toHaveBeenCalledOnce();
  });

  it("a popup left open is closed when the toolbar hides", async () => {
    const props = { onAction: vi.fn(), active: new Set<ToolbarItemId>() };
    const { rerender } = render(<SelectionToolbar anchor={anchor} {...props} />);
    await userEvent.click(screen.getByTitle("Font Family"));
    expect(screen.getByTestId("toolbar-popup-fontFamily")).toBeTruthy();
    rerender(<SelectionToolbar anchor={null} {...props} />);
    rerender(<SelectionToolbar anchor={anchor} {...props} />);
    expect(screen.queryByTestId("toolbar-popup-fontFamily")).toBeNull();
  });

  it("the font list offers fourteen fonts, each in its own family", async () => {
    const { onAction, user } = setup();
    await user.click(screen.getByTitle("Font Family"));
    const fonts = within(screen.getByTestId("toolbar-popup-fontFamily")).getAllByRole("button");
    expect(fonts).toHaveLength(14);
    await user.click(screen.getByText("Comic Sans"));
    expect(onAction).toHaveBeenCalledWith({ id: "fontFamily", family: '"Comic Sans MS", "Comic Sans", cursive' });
    expect(screen.queryByTestId("toolbar-popup-fontFamily")).toBeNull();
  });
});

describe("palette popups", () => {
  it.each([
    ["Text Color", "Default text color", "textColor"],
    ["Highlight", "Default background", "highlight"],
  ])("%s: the first swatch clears", async (title, clearTooltip, id) => {
    const { onAction, user } = setup();
    await user.click(screen.getByTitle(title));
    await user.click(screen.getByTitle(clearTooltip));
    expect(onAction).toHaveBeenCalledWith({ id, color: "clear" });
  });

  it("picks with a left click and removes with a right click, stored at once", async () => {
    const { onAction, user } = setup();
    await user.click(screen.getByTitle("Highlight"));
    fireEvent.contextMenu(screen.getByTitle("Mint — right-click to remove"));
    expect(screen.queryByTitle("Mint — right-click to remove")).toBeNull();
    expect(localStorage.getItem(paletteKeys.highlight)).not.toContain("Mint");
    await user.click(screen.getByTitle("Sky — right-click to remove"));
    expect(onAction).toHaveBeenCalledWith({ id: "highlight", color: "#7DD3FC" });
  });

  it("removes a focused swatch with the Delete key", async () => {
    const { user } = setup();
    await user.click(screen.getByTitle("Text Color"));
    screen.getByTitle("Blue — right-click to remove").focus();
    await user.keyboard("{Delete}");
    expect(screen.queryByTitle("Blue — right-click to remove")).toBeNull();
    expect(localStorage.getItem(paletteKeys.text)).not.toContain("Blue");
  });

  it("adds an entry through the form; Save waits for a name; Escape goes back", async () => {
    const { onDismiss, user } = setup();
    await user.click(screen.getByTitle("Text Color"));
    await user.click(screen.getByText("Add"));
    expect(screen.getByText("New Color")).toBeTruthy();
    expect((screen.getByLabelText("Colour") as HTMLInputElement).value).toBe("#a855f7");
    expect((screen.getByText("Save") as HTMLButtonElement).disabled).toBe(true);
    await user.keyboard("{Escape}");
    expect(screen.queryByText("New Color")).toBeNull();
    expect(screen.getByTestId("toolbar-popup-textColor")).toBeTruthy();
    expect(onDismiss).not.toHaveBeenCalled();

    await user.click(screen.getByText("Add"));
    await user.type(screen.getByPlaceholderText("Name..."), "Teal{Enter}");
    expect(screen.getByTitle("Teal — right-click to remove")).toBeTruthy();
    expect(localStorage.getItem(paletteKeys.text)).toContain('"color":"#A855F7","name":"Teal"');
  });

  it("the highlight form starts at the highlight colour", async () => {
    const { user } = setup();
    await user.click(screen.getByTitle("Highlight"));
    await user.click(screen.getByText("Add"));
    expect(screen.getByText("New Highlight")).toBeTruthy();
    expect((screen.getByLabelText("Colour") as HTMLInputElement).value).toBe("#fde047");
  });

  it("the checklist popup inserts the default colour and changes the theme's checkboxes", async () => {
    const { onAction, user } = setup();
    await user.click(screen.getByTitle("Checklist Color"));
    expect(screen.getByTestId("checkbox-size-value").textContent).toBe("1.2x");
    fireEvent.change(screen.getByLabelText("Checkbox Size"), { target: { value: "2.3" } });
    expect(updateThemeSettings).toHaveBeenCalledWith({ checkboxSize: 2.3 });
    await user.click(screen.getByText("Round"));
    expect(updateThemeSettings).toHaveBeenCalledWith({ checkboxStyle: "round" });
    await user.click(screen.getByTitle("Default checkbox color"));
    expect(onAction).toHaveBeenCalledWith({ id: "checklist", color: "#a855f7" });
  });
});

describe("table grid and link field", () => {
  it("shows the size while hovering and inserts it on click", async () => {
    const { onAction, user } = setup();
    await user.click(screen.getByTitle("Insert Table"));
    const label = screen.getByTestId("table-grid-label");
    expect(label.textContent).toBe("Insert Table");
    await user.hover(screen.getByTestId("table-cell-3-4"));
    expect(label.textContent).toBe("3 x 4");
    await user.click(screen.getByTestId("table-cell-3-4"));
    expect(onAction).toHaveBeenCalledWith({ id: "insertTable", rows: 3, cols: 4 });
  });

  it("applies an address on Enter and ignores an empty one", async () => {
    const { onAction, user } = setup();
    await user.click(screen.getByTitle("Link"));
    expect(screen.getByText("Enter URL:")).toBeTruthy();
    await user.keyboard("{Enter}");
    expect(onAction).not.toHaveBeenCalled();
    await user.keyboard("https://example.org{Enter}");
    expect(onAction).toHaveBeenCalledWith({ id: "link", url: "https://example.org" });
  });

  it("cancels the link field with Escape", async () => {
    const { onAction, user } = setup();
    await user.click(screen.getByTitle("Link"));
    await user.keyboard("abc{Escape}");
    expect(screen.queryByText("Enter URL:")).toBeNull();
    expect(onAction).not.toHaveBeenCalled();
  });
});
