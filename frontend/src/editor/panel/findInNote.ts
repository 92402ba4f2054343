// Index rules of the find bar. Matches are counted in the text the editor
// shows (where they are selected), case-insensitively, without overlaps;
// -1 means "no match chosen".
export { countOccurrences as countMatches } from "../content";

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
