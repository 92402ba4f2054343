import { useEffect, useState, type RefObject } from "react";
import { canScrollVertically, thumbGeometry } from "./scrollRules";

/** Vertical wheel turns sideways over the row unless something under the pointer can still scroll; tracks the thumb. */
export function useRowScroll(row: RefObject<HTMLElement | null>) {
  const [thumb, setThumb] = useState<{ width: number; left: number } | null>(null);
  useEffect(() => {
    const el = row.current;
    if (!el) return;
    const measure = () => setThumb(thumbGeometry(el.clientWidth, el.scrollWidth, el.scrollLeft));
    const onWheel = (event: WheelEvent) => {
      if (Math.abs(event.deltaY) <= Math.abs(event.deltaX)) return;
      for (let node = event.target instanceof Element ? event.target : null; node && node !== el; node = node.parentElement) {
        const style = getComputedStyle(node);
        if (canScrollVertically({ scrollTop: node.scrollTop, scrollHeight: node.scrollHeight, clientHeight: node.clientHeight, overflowY: style.overflowY }, event.deltaY)) return;
      }
      event.preventDefault();
      el.scrollBy({ left: event.deltaY });
    };
    measure();
    const observer = new ResizeObserver(measure);
    observer.observe(el);
    if (el.firstElementChild) observer.observe(el.firstElementChild);
    el.addEventListener("scroll", measure);
    el.addEventListener("wheel", onWheel, { passive: false });
    return () => {
      observer.disconnect();
      el.removeEventListener("scroll", measure);
      el.removeEventListener("wheel", onWheel);
    };
  }, [row]);
  return thumb;
}
