export { CustomThemeProvider, useTheme, type ThemeContextValue } from "./CustomThemeProvider";
export { DEFAULT_THEME, applyThemeToDocument, hslTriple, isThemeRecord, themeProperties, type ThemeSettings } from "./theme";
