// The card design record, the choices the designer offers and the rules
// between them. One record lives for as long as the UI runs.
export type AspectRatio = "1:1" | "4:5" | "9:16" | "16:9";
export type FontFamily = "Inter" | "Playfair Display" | "Space Mono" | "Lora";
export type TextAlign = "left" | "center" | "right";
export type PatternName = "dots" | "lines" | "grid" | "noise";

export type Background =
  | { type: "solid"; color: string }
  | { type: "gradient"; from: string; to: string; angle: number }
  | { type: "pattern"; name: PatternName };

export interface CardDesign {
  noteText: string;
  background: Background;
  typography: { fontFamily: FontFamily; fontSize: number; fontWeight: "400"; color: string; align: TextAlign; lineHeight: number };
  cardStyle: {
    aspectRatio: AspectRatio;
    padding: number;
    borderRadius: number;
    showLogo: boolean;
    showDate: boolean;
    logoPosition: "bottom-right";
  };
}

export const defaultDesign: CardDesign = {
  noteText: "",
  background: { type: "solid", color: "#1a1a1a" },
  typography: { fontFamily: "Inter", fontSize: 24, fontWeight: "400", color: "#ffffff", align: "left", lineHeight: 1.5 },
  cardStyle: { aspectRatio: "1:1", padding: 32, borderRadius: 16, showLogo: true, showDate: false, logoPosition: "bottom-right" },
};

export const aspectRatios: readonly AspectRatio[] = ["1:1", "4:5", "9:16", "16:9"];
export const fontFamilies: readonly FontFamily[] = ["Inter", "Playfair Display", "Space Mono", "Lora"];
export const alignments: readonly TextAlign[] = ["left", "center", "right"];
export const solidColors = ["#1a1a1a", "#ffffff", "#f3f4f6", "#fed7aa", "#bbf7d0", "#bfdbfe", "#fbcfe8"] as const;
export const gradients: readonly Extract<Background, { type: "gradient" }>[] = [
  { type: "gradient", from: "#ff7e5f", to: "#feb47b", angle: 45 },
  { type: "gradient", from: "#667eea", to: "#764ba2", angle: 135 },
  { type: "gradient", from: "#43e97b", to: "#38f9d7", angle: 90 },
];
export const patterns: readonly PatternName[] = ["dots", "lines", "grid", "noise"];
export const textColors = ["#ffffff", "#000000", "#f87171", "#60a5fa", "#34d399"] as const;

export interface CardTheme {
  name: string;
  background: Background;
  fontFamily: FontFamily;
  color: string;
}

export const themes: readonly CardTheme[] = [
  { name: "Minimal White", background: { type: "solid", color: "#ffffff" }, fontFamily: "Inter", color: "#000000" },
  { name: "Dark Mode", background: { type: "solid", color: "#1a1a1a" }, fontFamily: "Space Mono", color: "#ffffff" },
  { name: "Sunset", background: gradients[0]!, fontFamily: "Inter", color: "#ffffff" },
  { name: "Forest", background: gradients[2]!, fontFamily: "Lora", color: "#ffffff" },
  { name: "Neon", background: { type: "solid", color: "#000000" }, fontFamily: "Space Mono", color: "#38f9d7" },
];

/** A theme sets the background, font and text colour; size, alignment and card style stay. */
export const applyTheme = (design: CardDesign, theme: CardTheme): CardDesign => ({
  ...design,
  background: theme.background,
  typography: { ...design.typography, fontFamily: theme.fontFamily, color: theme.color },
});

export const sameBackground = (a: Background, b: Background): boolean => JSON.stringify(a) === JSON.stringify(b);

/** The theme whose choices the design shows exactly, if any. */
export const activeTheme = (design: CardDesign): CardTheme | undefined =>
  themes.find((t) => sameBackground(t.background, design.background) && t.fontFamily === design.typography.fontFamily && t.color === design.typography.color);

const clampStep = (value: number, min: number, max: number, step: number) => Math.min(max, Math.max(min, Math.round((value - min) / step) * step + min));
export const fontSizeOf = (value: number) => clampStep(value, 14, 64, 1);
export const paddingOf = (value: number) => clampStep(value, 16, 128, 4);
export const radiusOf = (value: number) => clampStep(value, 0, 64, 4);

// The preview's size in CSS pixels, small enough for the stage of a 720-pixel
// window; the PNG is twice that.
const cardSizes: Record<AspectRatio, { width: number; height: number }> = {
  "1:1": { width: 420, height: 420 },
  "4:5": { width: 360, height: 450 },
  "9:16": { width: 252, height: 448 },
  "16:9": { width: 560, height: 315 },
};

/** Any other value draws as 1:1. */
export const cardSize = (ratio: string) => cardSizes[ratio as AspectRatio] ?? cardSizes["1:1"];

/** Today's date on the card, e.g. "Dec 14, 2026". */
export const cardDateText = (date: Date): string => date.toLocaleDateString("en-US", { month: "short", day: "numeric", year: "numeric" });
