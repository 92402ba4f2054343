// The title is one line of inline markup. Its selection toolbar runs the web
// view's editing commands on it; block-level items have no meaning there.
import type { ToolbarAction, ToolbarItemId } from "../toolbar/types";

const bidiControls = /[\u202A-\u202E\u2066-\u2069]/g;

/** Titles never carry direction overrides: they could make a title read differently than it was typed. */
export function stripBidiControls(markup: string): string {
  return markup.replace(bidiControls, "");
}

/** `styled`: applied as inline styles (colours, fonts) rather than elements. */
export type TitleCommand = { command: string; value?: string; styled?: true };

const titleItems: ReadonlySet<ToolbarItemId> = new Set([
  "bold", "italic", "underline", "justifyLeft", "justifyCenter", "justifyRight",
  "textColor", "highlight", "fontFamily", "link", "emoji", "paragraph",
]);

/** The toolbar items `titleCommand` carries out; the title's toolbar draws only these. */
export const actsOnTitle = (id: ToolbarItemId): boolean => titleItems.has(id);

/** The editing command for a toolbar choice, or null when it does not apply to a title. */
export function titleCommand(action: ToolbarAction): TitleCommand | null {
  switch (action.id) {
    case "bold":
    case "italic":
    case "underline":
    case "justifyLeft":
    case "justifyCenter":
    case "justifyRight":
      return { command: action.id };
    case "textColor":
      return { command: "foreColor", value: action.color === "clear" ? "inherit" : action.color, styled: true };
    case "highlight":
      return { command: "hiliteColor", value: action.color === "clear" ? "transparent" : action.color, styled: true };
    case "fontFamily":
      return { command: "fontName", value: action.family || "inherit", styled: true };
    case "link":
      return action.url ? { command: "createLink", value: action.url } : null;
    case "emoji":
      return { command: "insertText", value: action.emoji };
    case "paragraph":
      return { command: "removeFormat" };
    default:
      return null;
  }
}
