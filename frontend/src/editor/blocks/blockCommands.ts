import type { ToolbarAction } from "../toolbar";
import { blockTableMarkup } from "./blockMarkup";
import type { TextTag } from "./model";

/** What a toolbar choice does in the block editor. */
export type BlockCommand =
  | { kind: "tag"; tag: TextTag }
  | { kind: "step"; direction: 1 | -1 }
  | { kind: "exec"; command: string; value?: string }
  /** Text colour back to what the block inherits. */
  | { kind: "clearColor" }
  | { kind: "html"; html: string }
  | { kind: "notePicker" }
  | { kind: "columns" }
  | { kind: "createTask" };

/** "#RRGGBB" as the see-through highlight the editors write. */
export function highlightRgba(hex: string): string {
  const n = Number.parseInt(hex.slice(1), 16);
  return `rgba(${(n >> 16) & 255}, ${(n >> 8) & 255}, ${n & 255}, 0.4)`;
}

export function blockCommand(action: ToolbarAction): BlockCommand {
  switch (action.id) {
    case "h1":
    case "h2":
    case "h3":
      return { kind: "tag", tag: action.id };
    case "paragraph":
      return { kind: "tag", tag: "p" };
    case "fontsizeUp":
      return { kind: "step", direction: 1 };
    case "fontsizeDown":
      return { kind: "step", direction: -1 };
    case "textColor":
      return action.color === "clear" ? { kind: "clearColor" } : { kind: "exec", command: "foreColor", value: action.color };
    case "highlight":
      return { kind: "exec", command: "hiliteColor", value: action.color === "clear" ? "transparent" : highlightRgba(action.color) };
    case "fontFamily":
      return { kind: "exec", command: "fontName", value: action.family };
    case "ul":
      return { kind: "exec", command: "insertUnorderedList" };
    case "ol":
      return { kind: "exec", command: "insertOrderedList" };
    case "quote":
      return { kind: "exec", command: "formatBlock", value: "blockquote" };
    case "code":
      return { kind: "exec", command: "formatBlock", value: "pre" };
    case "link":
      return { kind: "exec", command: "createLink", value: action.url };
    case "emoji":
      return { kind: "exec", command: "insertText", value: action.emoji };
    case "checklist":
      return { kind: "html", html: `<input type="checkbox" style="accent-color:${action.color};margin-right:6px;">&nbsp;` };
    case "insertTable":
      return { kind: "html", html: blockTableMarkup(action.rows, action.cols) };
    case "noteLink":
      return { kind: "notePicker" };
    case "insertColumns":
      return { kind: "columns" };
    case "createTask":
      return { kind: "createTask" };
    // Bold, italic, underline and the alignments are the web view's commands of the same name.
    default:
      return { kind: "exec", command: action.id };
  }
}
