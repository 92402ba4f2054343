// The texture overlay settings: local storage only, announced to every view that draws them.
import { dispatchUiEvent } from "../shell";
import { readJson, writeJson } from "../services/storage";
import { blendModes, textureById, type BlendMode } from "./catalog";

export const TEXTURE_SETTINGS_KEY = "note_texture_settings";

export interface TextureSettings {
  textureId: string;
  opacity: number;
  blendMode: BlendMode;
}

export const DEFAULT_TEXTURE_SETTINGS: Readonly<TextureSettings> = Object.freeze({ textureId: "none", opacity: 0.35, blendMode: "overlay" });

const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null && !Array.isArray(value);

/**
 * Any stored or announced value as settings: each key that holds what it
 * claims is merged over the defaults, anything else gives the default.
 */
export function normalizeTextureSettings(value: unknown): TextureSettings {
  const settings = { ...DEFAULT_TEXTURE_SETTINGS };
  if (!isRecord(value)) return settings;
  const { textureId, opacity, blendMode } = value;
  if (typeof textureId === "string" && textureById(textureId)) settings.textureId = textureId;
  if (typeof opacity === "number" && opacity >= 0 && opacity <= 1) settings.opacity = opacity;
  const mode = blendModes.find((m) => m.value === blendMode);
  if (mode) settings.blendMode = mode.value;
  return settings;
}

const anything = (_value: unknown): _value is unknown => true;

export function readTextureSettings(): TextureSettings {
  return normalizeTextureSettings(readJson(TEXTURE_SETTINGS_KEY, anything, null));
}

/** Stores the settings and tells every textured view to redraw. */
export function saveTextureSettings(settings: TextureSettings): void {
  writeJson(TEXTURE_SETTINGS_KEY, settings);
  dispatchUiEvent("texture-settings-changed", settings);
}
