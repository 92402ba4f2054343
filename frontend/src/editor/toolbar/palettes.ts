import { readJson, writeJson } from "../../services/storage";

export interface PaletteEntry {
  id: number | string;
  color: string;
  name: string;
}

export type PaletteKind = "text" | "highlight";

export const paletteKeys: Record<PaletteKind, string> = {
  text: "editor-color-palette",
  highlight: "editor-highlight-palette",
};

const entries = (pairs: ReadonlyArray<[string, string]>): PaletteEntry[] =>
  pairs.map(([name, color], index) => ({ id: index + 1, name, color }));

export const defaultPalettes: Record<PaletteKind, readonly PaletteEntry[]> = {
  text: entries([
    ["Red", "#EF4444"],
    ["Orange", "#F97316"],
    ["Yellow", "#EAB308"],
    ["Green", "#22C55E"],
    ["Blue", "#3B82F6"],
    ["Purple", "#A855F7"],
    ["Pink", "#EC4899"],
    ["White", "#FFFFFF"],
    ["Grey", "#9CA3AF"],
  ]),
  highlight: entries([
    ["Yellow", "#FDE047"],
    ["Mint", "#86EFAC"],
    ["Sky", "#7DD3FC"],
    ["Lavender", "#C4B5FD"],
    ["Rose", "#FDA4AF"],
  ]),
};

/** Start colour of the "Add" form. */
export const newEntryColor: Record<PaletteKind, string> = { text: "#A855F7", highlight: "#FDE047" };

const isEntry = (value: unknown): value is PaletteEntry => {
  if (typeof value !== "object" || value === null) return false;
  const v = value as Record<string, unknown>;
  return (
    (typeof v.id === "number" || typeof v.id === "string") &&
    typeof v.color === "string" &&
    /^#[0-9a-f]{6}$/i.test(v.color) &&
    typeof v.name === "string"
  );
};

const isPalette = (value: unknown): value is PaletteEntry[] => Array.isArray(value) && value.every(isEntry);

/** The stored palette; a missing or malformed one gives the defaults. */
export function readPalette(kind: PaletteKind): PaletteEntry[] {
  return readJson(paletteKeys[kind], isPalette, [...defaultPalettes[kind]]);
}

export function writePalette(kind: PaletteKind, palette: readonly PaletteEntry[]): void {
  writeJson(paletteKeys[kind], palette);
}

export function addEntry(palette: readonly PaletteEntry[], color: string, name: string, now = Date.now()): PaletteEntry[] {
  return [...palette, { id: now, color: color.toUpperCase(), name: name.trim() }];
}

export function removeEntry(palette: readonly PaletteEntry[], id: PaletteEntry["id"]): PaletteEntry[] {
  return palette.filter((entry) => entry.id !== id);
}
