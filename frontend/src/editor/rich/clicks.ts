// Clicks inside the editable area: links, emoji checkboxes and checkboxes.
import { NOTE_LINK_PREFIX, recordCheckboxState, toggleEmojiMark } from "../content";
import { App } from "../../services/host";
import { caretAt, rangeIn } from "./selection";

/** Ctrl/Cmd-click: a note link opens the note here, any other link in the default browser. */
function openLink(link: HTMLAnchorElement): void {
  const href = link.getAttribute("href") ?? "";
  if (!href) return;
  if (href.startsWith(NOTE_LINK_PREFIX)) {
    window.history.pushState(null, "", href);
    window.dispatchEvent(new PopStateEvent("popstate"));
    return;
  }
  App.OpenURL(link.href).catch(() => window.open(link.href, "_blank", "noopener,noreferrer"));
}

function toggleEmojiAtCaret(root: HTMLElement): boolean {
  const range = rangeIn(root);
  if (!range || !range.collapsed || range.startContainer.nodeType !== 3) return false;
  const text = range.startContainer as Text;
  const flipped = toggleEmojiMark(text.data, range.startOffset);
  if (!flipped) return false;
  text.data = flipped.text;
  caretAt(text, flipped.caret);
  return true;
}

/** Returns whether the click changed the content. */
export function handleClick(root: HTMLElement, event: MouseEvent): boolean {
  const target = event.target as Element | null;
  const link = target?.closest?.("a");
  if (link && root.contains(link) && (event.ctrlKey || event.metaKey)) {
    event.preventDefault();
    openLink(link);
    return false;
  }
  if (target instanceof HTMLInputElement && target.type === "checkbox") {
    recordCheckboxState(target);
    return true;
  }
  return toggleEmojiAtCaret(root);
}
