// "My Themes": whole theme records the user saved, kept in local storage in the order saved.
import { parseThemeRecord, type ThemeSettings } from "../appearance";
import { readJson, writeJson } from "../services/storage";

export const SAVED_THEMES_KEY = "theme_presets";

export interface SavedTheme {
  id: string;
  name: string;
  settings: ThemeSettings;
}

/** The stored list; entries that are not saved themes are left out, an unreadable list is empty. */
export function readSavedThemes(): SavedTheme[] {
  const stored = readJson(SAVED_THEMES_KEY, Array.isArray, []);
  const themes: SavedTheme[] = [];
  for (const entry of stored as unknown[]) {
    if (typeof entry !== "object" || entry === null) continue;
    const { id, name, settings } = entry as Record<string, unknown>;
    const theme = parseThemeRecord(settings);
    if (typeof id === "string" && typeof name === "string" && name.trim() && theme) themes.push({ id, name, settings: theme });
  }
  return themes;
}

/** Appends a copy of the theme under the trimmed name; null for a blank name. */
export function addSavedTheme(list: readonly SavedTheme[], name: string, theme: ThemeSettings, now = Date.now()): SavedTheme[] | null {
  const trimmed = name.trim();
  if (!trimmed) return null;
  return [...list, { id: String(now), name: trimmed, settings: { ...theme } }];
}

export const removeSavedTheme = (list: readonly SavedTheme[], id: string): SavedTheme[] => list.filter((t) => t.id !== id);

export function writeSavedThemes(list: readonly SavedTheme[]): void {
  writeJson(SAVED_THEMES_KEY, list);
}
