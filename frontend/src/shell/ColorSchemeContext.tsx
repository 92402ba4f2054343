import { createContext, useContext, useEffect, useMemo, useState, type ReactNode } from "react";

export type ColorScheme = "light" | "dark" | "system";

export interface ColorSchemeContextValue {
  scheme: ColorScheme;
  resolved: "light" | "dark";
  setScheme(scheme: ColorScheme): void;
}

const ColorSchemeContext = createContext<ColorSchemeContextValue | null>(null);

const darkQuery = () => window.matchMedia?.("(prefers-color-scheme: dark)");

function useSystemPrefersDark(): boolean {
  const [dark, setDark] = useState(() => darkQuery()?.matches ?? false);
  useEffect(() => {
    const query = darkQuery();
    if (!query) return;
    const follow = () => setDark(query.matches);
    query.addEventListener("change", follow);
    return () => query.removeEventListener("change", follow);
  }, []);
  return dark;
}

/** Puts "light" or "dark" on the document element; the theme's colours do the actual painting. */
export function ColorSchemeProvider({ children }: { children: ReactNode }) {
  const [scheme, setScheme] = useState<ColorScheme>("light");
  const systemDark = useSystemPrefersDark();
  const resolved = scheme === "system" ? (systemDark ? "dark" : "light") : scheme;

  useEffect(() => {
    const root = document.documentElement;
    root.classList.remove("light", "dark");
    root.classList.add(resolved);
  }, [resolved]);

  const value = useMemo(() => ({ scheme, resolved, setScheme }), [scheme, resolved]);
  return <ColorSchemeContext.Provider value={value}>{children}</ColorSchemeContext.Provider>;
}

export function useColorScheme(): ColorSchemeContextValue {
  const value = useContext(ColorSchemeContext);
  if (!value) throw new Error("useColorScheme must be used within a ColorSchemeProvider");
  return value;
}
