import { createContext, useCallback, useContext, useEffect, useLayoutEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { toast } from "sonner";
import { saveThemeParams } from "../data";
import { applyThemeToDocument, cacheTheme, DEFAULT_THEME, readCachedTheme, type ThemeSettings } from "./theme";

export interface ThemeContextValue {
  theme: ThemeSettings;
  updateThemeSettings(changes: Partial<ThemeSettings>): void;
  applyTheme(theme: ThemeSettings): void;
  resetTheme(): void;
  isSaving: boolean;
}

const ThemeContext = createContext<ThemeContextValue | null>(null);

// Edits from sliders and pickers come in bursts; only the last one is written.
const SAVE_DELAY_MS = 1000;

export function CustomThemeProvider({ initialTheme, children }: { initialTheme: ThemeSettings | null; children: ReactNode }) {
  const [theme, setThemeState] = useState<ThemeSettings>(() => initialTheme ?? readCachedTheme() ?? { ...DEFAULT_THEME });
  // Follows every change at once, so quick successive updates merge into the latest record.
  const current = useRef(theme);
  const setTheme = useCallback((next: ThemeSettings) => {
    current.current = next;
    setThemeState(next);
  }, []);
  const [isSaving, setSaving] = useState(false);
  const pendingSave = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  // Before the browser paints, so the app's first frame already has the stored colours.
  useLayoutEffect(() => {
    applyThemeToDocument(theme);
    cacheTheme(theme);
  }, [theme]);

  useEffect(() => () => clearTimeout(pendingSave.current), []);

  const save = useCallback(async (next: ThemeSettings): Promise<boolean> => {
    setSaving(true);
    const result = await saveThemeParams(next);
    setSaving(false);
    if ("error" in result) toast.error("Failed to save theme settings");
    return !("error" in result);
  }, []);

  const updateThemeSettings = useCallback(
    (changes: Partial<ThemeSettings>) => {
      const next = { ...current.current, ...changes };
      setTheme(next);
      clearTimeout(pendingSave.current);
      pendingSave.current = setTimeout(() => void save(next), SAVE_DELAY_MS);
    },
    [save, setTheme],
  );

  const applyTheme = useCallback(
    (next: ThemeSettings) => {
      clearTimeout(pendingSave.current);
      setTheme(next);
      void save(next);
      toast.success("Theme applied successfully");
    },
    [save, setTheme],
  );

  const resetTheme = useCallback(() => {
    applyTheme({ ...DEFAULT_THEME });
    toast.success("Theme reset to defaults");
  }, [applyTheme]);

  const value = useMemo(
    () => ({ theme, updateThemeSettings, applyTheme, resetTheme, isSaving }),
    [theme, updateThemeSettings, applyTheme, resetTheme, isSaving],
  );
  return <ThemeContext.Provider value={value}>{children}</ThemeContext.Provider>;
}

export function useTheme(): ThemeContextValue {
  const value = useContext(ThemeContext);
  if (!value) throw new Error("useTheme must be used within a CustomThemeProvider");
  return value;
}
