// The editor's keys (the mapping is in keys.ts).
import { insertChecklist } from "./insertCommands";
import { applyEnterRule } from "./enterRules";
import { exec, insertText } from "./exec";
import { keyCommand } from "./keys";
import { caretInto, rangeIn } from "./selection";
import { toggleBlock } from "./styleCommands";

export interface KeyHooks {
  onSave?: (() => void) | undefined;
  onSubmit?: (() => void) | undefined;
  /** Runs a change and reports it once. */
  run(change: () => boolean | void): void;
  /** "Insert image…": asks for a file; the image arrives later. */
  insertImage?: (() => void) | undefined;
}

const inListItem = (node: Node | undefined) => !!(node?.nodeType === 1 ? (node as Element) : node?.parentElement)?.closest("li");

/** Only a line ending in "---" or a caret in a quote can take an Enter rule, so plain Enter stays cheap. */
function enterRuleMayApply(range: Range): boolean {
  const node = range.startContainer;
  if (node.nodeType !== 3) return true;
  return (node as Text).data.slice(0, range.startOffset).trimEnd().endsWith("---") || !!node.parentElement?.closest("blockquote");
}

export function handleKey(root: HTMLElement, event: React.KeyboardEvent, hooks: KeyHooks): void {
  // Keys that finish an input method's composition belong to it.
  const command = event.nativeEvent.isComposing ? null : keyCommand(event);
  if (!command) return;
  const range = rangeIn(root);
  if (command === "enter") {
    if (!range || !range.collapsed || !enterRuleMayApply(range)) return;
    const landing = applyEnterRule(root, range.startContainer, range.startOffset);
    if (!landing) return;
    event.preventDefault();
    hooks.run(() => caretInto(landing, false));
    return;
  }
  event.preventDefault();
  const inList = inListItem(range?.startContainer);
  switch (command) {
    case "tab":
      return hooks.run(() => (inList ? exec("indent") : insertText("    ")));
    case "shiftTab":
      if (inList) hooks.run(() => exec("outdent"));
      return;
    case "save":
      return hooks.onSave?.();
    case "submit":
      return hooks.onSubmit?.();
    case "checklist":
      return hooks.run(() => insertChecklist(root));
    case "orderedList":
      return hooks.run(() => exec("insertOrderedList"));
    case "bulletList":
      return hooks.run(() => exec("insertUnorderedList"));
    case "strike":
      return hooks.run(() => exec("strikeThrough"));
    case "insertImage":
      return hooks.insertImage?.();
    case "h1":
    case "h2":
    case "h3":
      return hooks.run(() => toggleBlock(root, command));
  }
}
