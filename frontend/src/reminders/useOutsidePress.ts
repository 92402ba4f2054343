import { useEffect, useEffectEvent, type RefObject } from "react";

/**
 * Calls `onOutside` on a mouse press outside `panel`, except inside the date
 * picker popup and inside layers stacked above the dashboard (the reminder
 * alert, dialogs, toasts): answering those is no press on the dashboard, and
 * closing would throw away the unsent message.
 */
export function useOutsidePress(panel: RefObject<HTMLElement | null>, active: boolean, onOutside: () => void): void {
  const handle = useEffectEvent(onOutside);
  useEffect(() => {
    if (!active) return;
    const onPress = (event: MouseEvent) => {
      const target = event.target;
      if (!(target instanceof Node) || panel.current?.contains(target)) return;
      if (target instanceof Element) {
        if (target.closest("[data-reminder-date-picker]")) return;
        const layer = target.closest("[data-corvella-overlay]");
        if (layer && layer.getAttribute("data-layer") !== "dashboard") return;
      }
      handle();
    };
    document.addEventListener("mousedown", onPress, true);
    return () => document.removeEventListener("mousedown", onPress, true);
  }, [panel, active]);
}
