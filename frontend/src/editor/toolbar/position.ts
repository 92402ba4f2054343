export interface Box {
  left: number;
  top: number;
  width: number;
  height: number;
}

const GAP = 8;
const MARGIN = 8;

/**
 * Where the toolbar goes: centred above the selection, below it when there is
 * no room above, always inside the window.
 */
export function placeToolbar(
  anchor: Box,
  size: { width: number; height: number },
  view: { width: number; height: number },
): { left: number; top: number; below: boolean } {
  const above = anchor.top - GAP - size.height;
  const below = above < MARGIN;
  const top = below ? Math.min(anchor.top + anchor.height + GAP, view.height - size.height - MARGIN) : above;
  const centred = anchor.left + anchor.width / 2 - size.width / 2;
  const left = Math.max(MARGIN, Math.min(centred, view.width - size.width - MARGIN));
  return { left, top: Math.max(MARGIN, top), below };
}
