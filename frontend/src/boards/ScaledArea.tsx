import { useLayoutEffect, useRef, type ReactNode } from "react";
import { scaledAreaStyle } from "./scaledDrag";

/**
 * Draws its content at `scale`. A transform leaves the layout box at its
 * unscaled size, and engines count that box in the row's scroll size, so an
 * outer box takes the scaled width and clips the rest: the row then scrolls
 * exactly as far as the columns are drawn.
 */
export function ScaledArea({ scale, children }: { scale: number; children: ReactNode }) {
  const outer = useRef<HTMLDivElement>(null);
  const inner = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    const [box, content] = [outer.current, inner.current];
    if (!box || !content) return;
    const fit = () => {
      box.style.width = scale === 1 ? "max-content" : `${content.offsetWidth * scale}px`;
    };
    fit();
    // Resized in the next frame: a size set inside the observer's own pass is
    // reported as an error, which would end a drag under way.
    let frame = 0;
    const observer = new ResizeObserver(() => {
      cancelAnimationFrame(frame);
      frame = requestAnimationFrame(fit);
    });
    observer.observe(content);
    return () => {
      observer.disconnect();
      cancelAnimationFrame(frame);
    };
  }, [scale]);
  return (
    <div ref={outer} className="h-full" style={scale === 1 ? undefined : { overflow: "clip" }}>
      <div ref={inner} className="w-max p-4" style={scaledAreaStyle(scale)}>
        {children}
      </div>
    </div>
  );
}
