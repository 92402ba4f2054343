export { CustomThemeProvider, useTheme, type ThemeContextValue } from "./CustomThemeProvider";
export { DEFAULT_THEME, applyThemeToDocument, hslTriple, isFontFamily, parseThemeRecord, textOn, themeProperties, type ThemeSettings } from "./theme";
export { decodeThemeCode, encodeThemeCode } from "./themeCode";
export { fontChoices, type FontChoice } from "./fonts";
