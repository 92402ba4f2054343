// Finding text in the editable area for the in-note search.

function escapeRegExp(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
}

const pattern = (query: string) => new RegExp(escapeRegExp(query), "gi");

/** The text a reader sees of stored markup, as the editor's text nodes hold it one after another. */
function shownText(markup: string): string {
  const doc = new DOMParser().parseFromString(markup, "text/html");
  return doc.body.textContent ?? "";
}

/** How many occurrences `findOccurrence` can reach in the editor showing this markup. */
export function countOccurrences(markup: string, query: string): number {
  if (!query) return 0;
  return shownText(markup).match(pattern(query))?.length ?? 0;
}

/** A range over the index-th case-insensitive occurrence of `query` in the root's text, in document order. */
export function findOccurrence(root: Node, query: string, index: number): Range | null {
  if (!query || index < 0) return null;
  const doc = root.ownerDocument ?? (root as Document);
  const walker = doc.createTreeWalker(root, 4 /* NodeFilter.SHOW_TEXT */);
  const nodes: { node: Text; start: number }[] = [];
  let text = "";
  for (let n = walker.nextNode(); n; n = walker.nextNode()) {
    nodes.push({ node: n as Text, start: text.length });
    text += (n as Text).data;
  }
  const matcher = pattern(query);
  let match: RegExpExecArray | null = null;
  for (let i = 0; i <= index; i++) {
    match = matcher.exec(text);
    if (!match) return null;
  }
  if (!match) return null;
  const point = (at: number, isEnd: boolean) => {
    let holder = nodes[0];
    for (const piece of nodes) {
      if (isEnd ? piece.start < at : piece.start <= at) holder = piece;
    }
    return holder ? ([holder.node, at - holder.start] as const) : null;
  };
  const from = point(match.index, false);
  const to = point(match.index + match[0].length, true);
  if (!from || !to) return null;
  const range = doc.createRange();
  range.setStart(...from);
  range.setEnd(...to);
  return range;
}
