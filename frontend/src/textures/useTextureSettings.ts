import { useCallback, useRef, useState } from "react";
import { useUiEvent } from "../shell";
import { normalizeTextureSettings, readTextureSettings, saveTextureSettings, type TextureSettings } from "./settings";

/** The current texture settings, redrawn on every announcement; `change` stores and announces. */
export function useTextureSettings(): [TextureSettings, (changes: Partial<TextureSettings>) => void] {
  const [settings, setSettings] = useState(readTextureSettings);
  // Quick successive changes each build on the latest record, not on the last render's.
  const latest = useRef(settings);
  const show = useCallback((next: TextureSettings) => {
    latest.current = next;
    setSettings(next);
  }, []);
  useUiEvent("texture-settings-changed", (detail) => show(normalizeTextureSettings(detail)));
  const change = useCallback((changes: Partial<TextureSettings>) => saveTextureSettings({ ...latest.current, ...changes }), []);
  return [settings, change];
}
