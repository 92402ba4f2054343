// Index rules of the find bar. Matches are counted in the stored content,
// case-insensitively, without overlaps; -1 means "no match chosen".

export function countMatches(content: string, text: string): number {
  if (!text) return 0;
  const haystack = content.toLowerCase();
  const needle = text.toLowerCase();
  let count = 0;
  for (let at = haystack.indexOf(needle); at !== -1; at = haystack.indexOf(needle, at + needle.length)) count++;
  return count;
}

/** Enter (forward) and Shift+Enter (back), round the ends. */
export function stepMatch(index: number, count: number, backward: boolean): number {
  if (count === 0) return -1;
  if (index < 0) return backward ? count - 1 : 0;
  return (index + (backward ? count - 1 : 1)) % count;
}

/** After the content changed: keep the choice when it still exists. */
export function clampMatch(index: number, count: number): number {
  if (count === 0) return -1;
  return Math.min(Math.max(index, 0), count - 1);
}
