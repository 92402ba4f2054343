export { CustomThemeProvider, useTheme, type ThemeContextValue } from "./CustomThemeProvider";
export { DEFAULT_THEME, applyThemeToDocument, hslTriple, isFontFamily, parseThemeRecord, themeProperties, type ThemeSettings } from "./theme";
export { decodeThemeCode, encodeThemeCode } from "./themeCode";
