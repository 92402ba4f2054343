// Copy, cut and paste on the editable area.
import { copyWrapper, planPaste } from "../content";
import { exec, insertText } from "./exec";
import { insertClipboardImage, insertImageFiles, pasteCarriesNothing, transferFiles } from "./images";
import { colorAtCaret, insertBlocks } from "./insertCommands";
import { rangeIn } from "./selection";

/** Our own copies carry a marker, so pasting them back keeps their markup. */
export function copySelection(root: HTMLElement, event: ClipboardEvent, cut: boolean): boolean {
  const range = rangeIn(root);
  if (!range || range.collapsed || !event.clipboardData) return false;
  const holder = document.createElement("div");
  holder.append(range.cloneContents());
  event.clipboardData.setData("text/html", copyWrapper(holder.innerHTML));
  // The selection, not the range: its text has the line breaks between blocks.
  event.clipboardData.setData("text/plain", document.getSelection()?.toString() ?? range.toString());
  event.preventDefault();
  return cut ? exec("delete") : false;
}

/** Returns true when the paste changed the content at once (images arrive later through `onLater`). */
export function pasteInto(root: HTMLElement, event: ClipboardEvent, onLater: () => void): boolean {
  const data = event.clipboardData;
  if (!data) return false;
  event.preventDefault();
  const files = transferFiles(data);
  if (files.length > 0) {
    void insertImageFiles(root, files, rangeIn(root)?.cloneRange() ?? null, onLater);
    return false;
  }
  // The real window's page is given no image data at all: the host reads the desktop's clipboard.
  if (pasteCarriesNothing(data)) {
    void insertClipboardImage(root, rangeIn(root)?.cloneRange() ?? null, onLater);
    return false;
  }
  const plan = planPaste(data.getData("text/html"), data.getData("text/plain"), colorAtCaret(root));
  if (!plan) return false;
  // Typed text keeps the undo history and takes no styles from around the caret; markup goes in as built.
  if (plan.kind === "text") return insertText(data.getData("text/plain").replace(/\r\n?/g, "\n"));
  return insertBlocks(root, plan.html);
}
