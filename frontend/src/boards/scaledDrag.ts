// The columns area is drawn with a CSS scale. The drag library measures
// on-screen (scaled) rectangles and moves items by on-screen distances, but a
// translate inside the scaled area is scaled again, so items that make room
// for a dragged one are moved by the distance divided by the scale.
import type { DraggableStyle } from "@hello-pangea/dnd";
import type { CSSProperties } from "react";

const NUMBER = String.raw`-?\d*\.?\d+(?:e[-+]?\d+)?`;
const TRANSLATE = new RegExp(`^translate\\((${NUMBER})px, (${NUMBER})px\\)$`);

/** An on-screen translate as the same distance inside an area scaled by `scale`; other transforms are kept. */
export function unscaledTranslate(transform: string, scale: number): string {
  const match = TRANSLATE.exec(transform);
  if (!match || scale === 1) return transform;
  return `translate(${Number(match[1]) / scale}px, ${Number(match[2]) / scale}px)`;
}

/** The style of an item that stays in the scaled area while another is dragged. */
export function scaledItemStyle(style: DraggableStyle | undefined, scale: number): DraggableStyle | undefined {
  if (!style?.transform || scale === 1) return style;
  return { ...style, transform: unscaledTranslate(style.transform, scale) };
}

/** The scaled area: its layout is 1/scale of the row's height so that, drawn scaled, it fills the row. */
export function scaledAreaStyle(scale: number): CSSProperties {
  if (scale === 1) return { height: "100%" };
  return { height: `${100 / scale}%`, transform: `scale(${scale})`, transformOrigin: "0 0" };
}

/** Undoes the scale for what the library sizes in on-screen pixels (its placeholder). */
export function onScreenSizeStyle(scale: number): CSSProperties | undefined {
  return scale === 1 ? undefined : { zoom: 1 / scale };
}
