// Which toolbar items show as active for the selection.
import type { ToolbarItemId } from "./types";

const FROM_COMMANDS: [ToolbarItemId, string][] = [
  ["bold", "bold"],
  ["italic", "italic"],
  ["underline", "underline"],
  ["ul", "insertUnorderedList"],
  ["ol", "insertOrderedList"],
  ["justifyLeft", "justifyLeft"],
  ["justifyCenter", "justifyCenter"],
  ["justifyRight", "justifyRight"],
];
const FROM_ELEMENTS: Record<string, ToolbarItemId> = { H1: "h1", H2: "h2", H3: "h3", BLOCKQUOTE: "quote", PRE: "code" };

/** Command states from the web view; heading, quote and code from the elements around `node`. */
export function activeItems(root: Node, node: Node | null, commandState: (command: string) => boolean): Set<ToolbarItemId> {
  const active = new Set<ToolbarItemId>();
  for (const [id, command] of FROM_COMMANDS) if (commandState(command)) active.add(id);
  for (let at = node; at && at !== root; at = at.parentNode) {
    const id = FROM_ELEMENTS[at.nodeName];
    if (id) active.add(id);
  }
  return active;
}

/** The web view's own state of an editing command at the selection; false where it has none. */
export function commandState(command: string): boolean {
  try {
    return document.queryCommandState(command);
  } catch {
    return false;
  }
}
