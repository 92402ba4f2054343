// The theme record stored in the profile row, and how it reaches the page:
// as custom properties on the root element that the style sheet paints from.
import { fontChoices } from "./fonts";
import { readJson, writeJson } from "../services/storage";

export interface ThemeSettings {
  background?: string;
  sidebar?: string;
  text?: string;
  accent?: string;
  fontFamily?: string;
  checkboxSize?: number;
  checkboxStyle?: "square" | "round";
}

export const DEFAULT_THEME: Readonly<Required<ThemeSettings>> = Object.freeze({
  background: "#000000",
  sidebar: "#1c1c1e",
  text: "#ffffff",
  accent: "#FF9500",
  fontFamily: "Arial, Helvetica, sans-serif",
  checkboxSize: 1,
  checkboxStyle: "square",
});

export const THEME_CACHE_KEY = "theme_settings";

function channels(color: string): [number, number, number] {
  let hex = color.slice(1);
  if (color.length === 4) hex = [...hex].map((digit) => digit + digit).join("");
  else if (color.length !== 7) return [0, 0, 0];
  const value = (at: number) => parseInt(hex.slice(at, at + 2), 16) / 255 || 0;
  return [value(0), value(2), value(4)];
}

/** Relative luminance as the contrast formula of WCAG defines it. */
function luminance(color: string): number {
  const linear = (c: number) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
  const [r, g, b] = channels(color).map(linear) as [number, number, number];
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

/** Black or white, whichever reads better on `color`: text on accent-coloured buttons and chips. */
export function textOn(color: string): "#000000" | "#ffffff" {
  const lum = luminance(color);
  return (lum + 0.05) / 0.05 >= 1.05 / (lum + 0.05) ? "#000000" : "#ffffff";
}

// One decimal place, written without a trailing ".0".
const percent = (fraction: number) => `${Math.round(fraction * 1000) / 10}%`;

/** "#FF9500" → "35 100% 50%": the form the style sheet wraps in hsl(). */
export function hslTriple(color: string): string {
  const [r, g, b] = channels(color);
  const max = Math.max(r, g, b);
  const min = Math.min(r, g, b);
  const d = max - min;
  let hue = 0;
  if (d !== 0) {
    if (max === r) hue = ((g - b) / d) % 6;
    else if (max === g) hue = (b - r) / d + 2;
    else hue = (r - g) / d + 4;
  }
  hue = Math.round(hue * 60);
  if (hue < 0) hue += 360;
  const lightness = (max + min) / 2;
  const saturation = d === 0 ? 0 : d / (1 - Math.abs(2 * lightness - 1));
  return `${hue} ${percent(saturation)} ${percent(lightness)}`;
}

/** The custom properties a theme sets; keys the record lacks leave their property alone. */
export function themeProperties(theme: ThemeSettings): Record<string, string> {
  const properties: Record<string, string> = {
    "--checkbox-scale": String(theme.checkboxSize || 1),
    "--checkbox-radius": theme.checkboxStyle === "round" ? "9999px" : "4px",
  };
  if (theme.background) properties["--background"] = hslTriple(theme.background);
  if (theme.sidebar) properties["--sidebar-background"] = hslTriple(theme.sidebar);
  if (theme.text) properties["--foreground"] = hslTriple(theme.text);
  if (theme.accent) {
    properties["--primary"] = hslTriple(theme.accent);
    properties["--primary-foreground"] = hslTriple(textOn(theme.accent));
  }
  if (theme.fontFamily) properties["--font-family"] = theme.fontFamily;
  return properties;
}

export function applyThemeToDocument(theme: ThemeSettings, root: HTMLElement = document.documentElement): void {
  for (const [name, value] of Object.entries(themeProperties(theme))) root.style.setProperty(name, value);
}

const isColor = (value: unknown): value is string => typeof value === "string" && /^#([0-9a-f]{3}|[0-9a-f]{6})$/i.test(value);
/** Only the families the editors offer reach the page's styles. */
export const isFontFamily = (value: unknown): value is string =>
  typeof value === "string" && fontChoices.some((choice) => choice.family === value);

/**
 * The theme record from any stored value: only keys holding what they claim
 * survive, so a damaged record paints the defaults for what it lost instead
 * of breaking the page. Not an object at all: null.
 */
export function parseThemeRecord(value: unknown): ThemeSettings | null {
  if (typeof value !== "object" || value === null || Array.isArray(value)) return null;
  const v = value as Record<string, unknown>;
  const theme: ThemeSettings = {};
  for (const key of ["background", "sidebar", "text", "accent"] as const) if (isColor(v[key])) theme[key] = v[key];
  if (isFontFamily(v.fontFamily)) theme.fontFamily = v.fontFamily;
  if (typeof v.checkboxSize === "number" && v.checkboxSize >= 0.5 && v.checkboxSize <= 3) theme.checkboxSize = v.checkboxSize;
  if (v.checkboxStyle === "square" || v.checkboxStyle === "round") theme.checkboxStyle = v.checkboxStyle;
  return theme;
}

const isObject = (value: unknown): value is object => typeof value === "object" && value !== null;

export function readCachedTheme(): ThemeSettings | null {
  return parseThemeRecord(readJson(THEME_CACHE_KEY, isObject, null));
}

export function cacheTheme(theme: ThemeSettings): void {
  // A full or disabled storage only loses the cache; the profile row still has the theme.
  writeJson(THEME_CACHE_KEY, theme);
}
