import { useLayoutEffect, useState, type RefObject } from "react";
import { placeToolbar } from "./position";

/** Measures the drawn toolbar and places it against the selection. */
export function useToolbarPlacement(ref: RefObject<HTMLElement | null>, anchor: DOMRect | null, itemCount: number) {
  const [place, setPlace] = useState({ left: 0, top: 0, below: false });
  useLayoutEffect(() => {
    if (!anchor || !ref.current) return;
    const { width, height } = ref.current.getBoundingClientRect();
    setPlace(placeToolbar(anchor, { width, height }, { width: window.innerWidth, height: window.innerHeight }));
  }, [ref, anchor, itemCount]);
  return place;
}
