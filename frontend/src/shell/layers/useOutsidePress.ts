import { useEffect, useEffectEvent, type RefObject } from "react";
import { layerZ, type LayerLevel } from "./layerStack";

/** How high the layer holding `node` stands; the page itself counts as the dashboard. Toasts sit above all. */
function heightOf(node: Element): number {
  const layer = node.closest("[data-corvella-overlay]");
  if (!layer) return layerZ.dashboard;
  const level = layer.getAttribute("data-layer") as LayerLevel | null;
  return level && level in layerZ ? layerZ[level] : Number.POSITIVE_INFINITY;
}

/**
 * Calls `onOutside` on a press outside `element` while `active`. A press in a
 * layer standing above the element's own (a dialog, the reminder alert, a
 * toast) does not count: answering it is no press on the screen beneath, and
 * closing would throw away what that screen holds. `spared` names further
 * places that do not count.
 */
export function useOutsidePress(
  element: RefObject<HTMLElement | null>,
  active: boolean,
  onOutside: () => void,
  spared: (target: Element) => boolean = () => false,
): void {
  const handle = useEffectEvent(onOutside);
  const spare = useEffectEvent(spared);
  useEffect(() => {
    if (!active) return;
    const onPress = (event: PointerEvent) => {
      const target = event.target;
      const own = element.current;
      if (!(target instanceof Element) || !own || own.contains(target)) return;
      if (heightOf(target) > heightOf(own) || spare(target)) return;
      handle();
    };
    document.addEventListener("pointerdown", onPress, true);
    return () => document.removeEventListener("pointerdown", onPress, true);
  }, [element, active]);
}
