// Every floating layer stands on one z-order scale, and Escape goes to the
// topmost layer that takes it. Only when no layer took the key do the screens
// beneath (the dashboard's Escape chain) act on it.
//
// A due reminder stands above the first-run tour: it is due now, the tour can
// wait. Only the text menu, which may be opened on the alert itself, is higher.

export const layerZ = {
  dashboard: 10,
  dialog: 900,
  lockScreen: 1000,
  tour: 1100,
  reminderAlert: 1200,
  editMenu: 1300,
} as const;

export type LayerLevel = keyof typeof layerZ;

interface Entry {
  z: number;
  order: number;
  onEscape?: (() => void) | undefined;
}

const entries = new Set<Entry>();
const taken = new WeakSet<Event>();
let mounted = 0;

/** Registers a layer; the returned function removes it. Later layers of one level sit above earlier ones. */
export function pushLayer(
  level: LayerLevel,
  onEscape?: () => void,
): { update(onEscape: (() => void) | undefined): void; remove(): void } {
  const entry: Entry = { z: layerZ[level], order: ++mounted, onEscape };
  entries.add(entry);
  return {
    update: (next) => {
      entry.onEscape = next;
    },
    remove: () => {
      entries.delete(entry);
    },
  };
}

export function topmostEscapeTaker(): (() => void) | undefined {
  let top: Entry | undefined;
  for (const entry of entries) {
    if (!entry.onEscape) continue;
    if (!top || entry.z > top.z || (entry.z === top.z && entry.order > top.order)) top = entry;
  }
  return top?.onEscape;
}

/** True when a layer already answered this Escape; the dashboard's chain then leaves it alone. */
export function escapeTakenByLayer(event: Event): boolean {
  return taken.has(event);
}

/** Is any layer of at least this level open? (The dashboard ignores its shortcuts under dialogs.) */
export function hasLayerAtOrAbove(level: LayerLevel): boolean {
  for (const entry of entries) if (entry.z >= layerZ[level]) return true;
  return false;
}

// Registered once, in the capture phase, when this module first loads: before
// any screen's own key handlers exist.
if (typeof window !== "undefined") {
  window.addEventListener(
    "keydown",
    (event) => {
      if (event.key !== "Escape" || taken.has(event)) return;
      const take = topmostEscapeTaker();
      if (!take) return;
      taken.add(event);
      // Marked as used, so listeners of their own (the tour's) leave it alone.
      event.preventDefault();
      take();
    },
    { capture: true },
  );
}
