// Carries a toolbar choice out on the editable area. Returns whether the
// content may have changed (and should be reported).
import { highlightColor } from "../content";
import { dispatchUiEvent } from "../../shell";
import type { ToolbarAction } from "../toolbar";
import { exec, insertText } from "./exec";
import { insertChecklist, insertColumns, insertLink, insertTable } from "./insertCommands";
import { rangeIn } from "./selection";
import { applyStyle, normalText, stepSelectionSize, toggleBlock } from "./styleCommands";

export interface ActionHooks {
  requestLinkMode?: ((selectedText: string) => void) | undefined;
  /** Asks for an image file; the image arrives later. */
  insertImage?: (() => void) | undefined;
}

const NATIVE: Partial<Record<ToolbarAction["id"], string>> = {
  bold: "bold",
  italic: "italic",
  underline: "underline",
  justifyLeft: "justifyLeft",
  justifyCenter: "justifyCenter",
  justifyRight: "justifyRight",
  ul: "insertUnorderedList",
  ol: "insertOrderedList",
};

const BLOCKS = { h1: "h1", h2: "h2", h3: "h3", quote: "blockquote", code: "pre" } as const;

export function runAction(root: HTMLElement, action: ToolbarAction, hooks: ActionHooks = {}): boolean {
  const native = NATIVE[action.id];
  if (native) return exec(native);
  switch (action.id) {
    case "h1":
    case "h2":
    case "h3":
    case "quote":
    case "code":
      toggleBlock(root, BLOCKS[action.id]);
      return true;
    case "paragraph":
      normalText(root);
      return true;
    case "fontsizeUp":
    case "fontsizeDown":
      return stepSelectionSize(root, action.id === "fontsizeUp" ? "up" : "down");
    case "fontFamily":
      return applyStyle(root, "fontFamily", action.family || "inherit");
    case "textColor":
      return applyStyle(root, "color", action.color === "clear" ? "inherit" : action.color);
    case "highlight":
      return applyStyle(root, "backgroundColor", action.color === "clear" ? "transparent" : highlightColor(action.color));
    case "checklist":
      insertChecklist(root, action.color);
      return true;
    case "link":
      return insertLink(root, action.url);
    case "noteLink":
      hooks.requestLinkMode?.(rangeIn(root)?.toString() ?? "");
      return false;
    case "emoji":
      return insertText(action.emoji);
    case "insertColumns":
      return insertColumns(root);
    case "insertTable":
      return insertTable(root, action.rows, action.cols);
    case "insertImage":
      hooks.insertImage?.();
      return false;
    case "createTask": {
      const text = rangeIn(root)?.toString().trim() ?? "";
      if (text) dispatchUiEvent("corvella:create-task-from-selection", { text });
      return false;
    }
    default:
      return false;
  }
}
