import { useEffect, useEffectEvent, type RefObject } from "react";

/** Calls `onOutside` on a mouse press outside `panel`, except inside the date picker popup. */
export function useOutsidePress(panel: RefObject<HTMLElement | null>, active: boolean, onOutside: () => void): void {
  const handle = useEffectEvent(onOutside);
  useEffect(() => {
    if (!active) return;
    const onPress = (event: MouseEvent) => {
      const target = event.target;
      if (!(target instanceof Node) || panel.current?.contains(target)) return;
      if (target instanceof Element && target.closest("[data-reminder-date-picker]")) return;
      handle();
    };
    document.addEventListener("mousedown", onPress, true);
    return () => document.removeEventListener("mousedown", onPress, true);
  }, [panel, active]);
}
