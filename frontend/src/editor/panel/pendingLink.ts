// Puts the link picked in link mode into the editor's markup: over the first
// occurrence of the selected text, else at the end.

export interface PendingLink {
  id: string;
  title: string;
  selectedText: string;
}

export const noteHref = (id: string) => `/dashboard?note=${encodeURIComponent(id)}`;

/** Where a character offset of the element's text falls, as a text node and an offset in it. */
function pointAt(texts: Text[], offset: number, preferNext: boolean): { node: Text; at: number } | null {
  let start = 0;
  for (const [i, node] of texts.entries()) {
    const end = start + node.data.length;
    const fits = preferNext ? offset < end || (offset === end && i === texts.length - 1) : offset <= end;
    if (fits) return { node, at: offset - start };
    start = end;
  }
  return null;
}

function textNodes(root: HTMLElement): Text[] {
  const walker = root.ownerDocument.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  const nodes: Text[] = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) nodes.push(node as Text);
  return nodes;
}

function linkOver(root: HTMLElement, link: PendingLink): boolean {
  const texts = textNodes(root);
  const full = texts.map((t) => t.data).join("");
  const found = link.selectedText ? full.indexOf(link.selectedText) : -1;
  if (found === -1) return false;
  const from = pointAt(texts, found, true);
  const to = pointAt(texts, found + link.selectedText.length, false);
  if (!from || !to) return false;
  const doc = root.ownerDocument;
  const range = doc.createRange();
  range.setStart(from.node, from.at);
  range.setEnd(to.node, to.at);
  range.deleteContents();
  const anchor = doc.createElement("a");
  anchor.setAttribute("href", noteHref(link.id));
  anchor.textContent = link.selectedText;
  range.insertNode(anchor);
  const next = full.charAt(found + link.selectedText.length);
  if (!/\s/.test(next) || next === "") anchor.after(doc.createTextNode(" "));
  return true;
}

/**
 * Changes the editable areas in place (one for the rich-text editor, the
 * blocks of the block editor): the first area holding the selected text gets
 * the link over it, else the last one gets it appended. Returns the area that
 * changed; the caller reports the change.
 */
export function insertPendingLinkInAreas(areas: readonly HTMLElement[], link: PendingLink): HTMLElement | null {
  for (const area of areas) if (linkOver(area, link)) return area;
  const last = areas.at(-1);
  if (last) appendLink(last, link);
  return last ?? null;
}

function appendLink(root: HTMLElement, link: PendingLink): void {
  const doc = root.ownerDocument;
  const anchor = doc.createElement("a");
  anchor.setAttribute("href", noteHref(link.id));
  anchor.textContent = link.selectedText || link.title;
  root.append(doc.createTextNode(" "), anchor);
}
