export const FONT_SIZES = [12, 14, 16, 18, 20, 24, 30, 36, 48, 64, 72, 96, 128] as const;

/** The listed size one step up or down from the current one (in px), clamped to the list's ends. */
export function stepFontSize(current: number, direction: "up" | "down"): number {
  if (direction === "up") return FONT_SIZES.find((size) => size > current) ?? 128;
  return [...FONT_SIZES].reverse().find((size) => size < current) ?? 12;
}
