// The five ready-made themes the first-run chooser offers.
import type { ThemeSettings } from "../appearance";

export interface PresetTheme {
  id: string;
  name: string;
  description: string;
  /** Colours only the previews use. */
  notesTint: string;
  theme: Required<ThemeSettings>;
}

const preset = (
  id: string,
  name: string,
  description: string,
  [background, sidebar, accent, text, notesTint]: [string, string, string, string, string],
  fontFamily: string,
  checkboxStyle: "square" | "round",
): PresetTheme => ({ id, name, description, notesTint, theme: { background, sidebar, text, accent, fontFamily, checkboxSize: 1, checkboxStyle } });

const SANS = "Arial, Helvetica, sans-serif";

export const presetThemes: readonly PresetTheme[] = [
  preset("noble", "Noble", "Deep burgundy, classic & warm", ["#2d0a0a", "#4a1020", "#c9305a", "#f5e6e8", "#3d1520"], "Georgia, serif", "round"),
  preset("dreamy", "Dreamy", "Soft lilac, gentle & creative", ["#1e1530", "#2d1f4a", "#a78bdb", "#e8e0f5", "#281a40"], SANS, "round"),
  preset("immersion", "Immersion", "Ocean blue, focused & deep", ["#0a1628", "#0f2040", "#3b82f6", "#dbeafe", "#0d1a33"], SANS, "square"),
  preset("botany", "Botany", "Forest green, natural & calm", ["#0a1f10", "#0f2d18", "#4ade80", "#dcfce7", "#0d2214"], SANS, "square"),
  preset("coffee", "Coffee", "Warm bronze, cozy & productive", ["#1a1008", "#2d1c0d", "#d97706", "#fef3c7", "#221508"], SANS, "square"),
];
