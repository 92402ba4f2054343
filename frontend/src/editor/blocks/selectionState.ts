import type { ToolbarItemId } from "../toolbar";

const commandStates: ReadonlyArray<[ToolbarItemId, string]> = [
  ["bold", "bold"],
  ["italic", "italic"],
  ["underline", "underline"],
  ["ul", "insertUnorderedList"],
  ["ol", "insertOrderedList"],
  ["justifyLeft", "justifyLeft"],
  ["justifyCenter", "justifyCenter"],
  ["justifyRight", "justifyRight"],
];

const elementStates: ReadonlyArray<[ToolbarItemId, string]> = [
  ["h1", "H1"],
  ["h2", "H2"],
  ["h3", "H3"],
  ["quote", "BLOCKQUOTE"],
  ["code", "PRE"],
];

/** Active toolbar items at the selection: the web view's command states, and headings, quotes and code around it. */
export function activeItems(node: Node | null, root: HTMLElement, queryState: (command: string) => boolean): Set<ToolbarItemId> {
  const active = new Set<ToolbarItemId>();
  for (const [id, command] of commandStates) if (queryState(command)) active.add(id);
  const tags = new Set<string>();
  for (let at = node instanceof Element ? node : (node?.parentElement ?? null); at && at !== root; at = at.parentElement) tags.add(at.tagName);
  for (const [id, tag] of elementStates) if (tags.has(tag)) active.add(id);
  return active;
}

export function queryCommandState(command: string): boolean {
  try {
    return document.queryCommandState(command);
  } catch {
    return false;
  }
}
