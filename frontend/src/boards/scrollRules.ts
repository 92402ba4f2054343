// The columns row's slim scrollbar and its wheel rule.

/** The thumb's width and left edge in percent of the track, or null when nothing overflows. */
export function thumbGeometry(visible: number, content: number, scrollLeft: number): { width: number; left: number } | null {
  if (content - visible <= 1) return null;
  const width = Math.max((visible / content) * 100, 8);
  const fraction = scrollLeft / (content - visible);
  return { width, left: fraction * (100 - width) };
}

/** The scroll position for a thumb dragged by `dx` pixels on a track `track` wide. */
export const draggedScroll = (start: number, dx: number, track: number, range: number): number =>
  Math.min(range, Math.max(0, start + (dx / track) * range));

interface Scrollable {
  scrollTop: number;
  scrollHeight: number;
  clientHeight: number;
  overflowY: string;
}

/** Whether an element can still scroll vertically in the wheel's direction. */
export function canScrollVertically(el: Scrollable, deltaY: number): boolean {
  if (!/(auto|scroll)/.test(el.overflowY) || el.scrollHeight <= el.clientHeight) return false;
  return deltaY < 0 ? el.scrollTop > 0 : el.scrollTop + el.clientHeight < el.scrollHeight - 1;
}
