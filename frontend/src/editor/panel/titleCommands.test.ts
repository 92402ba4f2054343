import { describe, expect, it } from "vitest";
import { toolbarItemIds, type ToolbarAction, type ToolbarItemId } from "../toolbar/types";
import { actsOnTitle, stripBidiControls, titleCommand } from "./titleCommands";

describe("stripBidiControls", () => {
  it.each([
    ["abc\u202Edef", "abcdef"],
    ["\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u2068\u2069x", "x"],
    ["<b>plain</b> \u200F", "<b>plain</b> \u200F"],
  ])("%j → %j", (markup, clean) => {
    expect(stripBidiControls(markup)).toBe(clean);
  });
});

describe("titleCommand", () => {
  it.each<[ToolbarAction, ReturnType<typeof titleCommand>]>([
    [{ id: "bold" }, { command: "bold" }],
    [{ id: "justifyCenter" }, { command: "justifyCenter" }],
    [{ id: "textColor", color: "#EF4444" }, { command: "foreColor", value: "#EF4444", styled: true }],
    [{ id: "textColor", color: "clear" }, { command: "foreColor", value: "inherit", styled: true }],
    [{ id: "highlight", color: "clear" }, { command: "hiliteColor", value: "transparent", styled: true }],
    [{ id: "link", url: "" }, null],
    [{ id: "insertTable", rows: 2, cols: 2 }, null],
    [{ id: "h1" }, null],
  ])("%j", (action, command) => {
    expect(titleCommand(action)).toEqual(command);
  });
});

describe("the title's toolbar", () => {
  const sample = (id: ToolbarItemId): ToolbarAction => {
    switch (id) {
      case "textColor":
      case "highlight":
        return { id, color: "#EF4444" };
      case "fontFamily":
        return { id, family: "Lora" };
      case "checklist":
        return { id, color: "#22C55E" };
      case "link":
        return { id, url: "https://example.org" };
      case "emoji":
        return { id, emoji: "🙂" };
      case "insertTable":
        return { id, rows: 2, cols: 2 };
      default:
        return { id };
    }
  };
  it.each(toolbarItemIds.map((id) => [id]))("offers %s only when it acts on a title", (id) => {
    expect(actsOnTitle(id)).toBe(titleCommand(sample(id)) !== null);
  });
});
