import { useEffect, useEffectEvent, type RefObject } from "react";

/** Calls `onOutside` on a mouse press outside the element while `active`. */
export function useOutsideClose(element: RefObject<HTMLElement | null>, active: boolean, onOutside: () => void, spared = (_: Element) => false): void {
  const handle = useEffectEvent(onOutside);
  const spare = useEffectEvent(spared);
  useEffect(() => {
    if (!active) return;
    const onPress = (event: MouseEvent) => {
      const target = event.target;
      if (!(target instanceof Element) || element.current?.contains(target) || spare(target)) return;
      handle();
    };
    document.addEventListener("mousedown", onPress, true);
    return () => document.removeEventListener("mousedown", onPress, true);
  }, [element, active]);
}
