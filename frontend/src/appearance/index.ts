export { CustomThemeProvider, useTheme, type ThemeContextValue } from "./CustomThemeProvider";
export { DEFAULT_THEME, applyThemeToDocument, hslTriple, parseThemeRecord, themeProperties, type ThemeSettings } from "./theme";
