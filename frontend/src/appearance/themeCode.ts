// The portable theme code: Base64 of a short JSON record, one byte per character.
import { isFontFamily, type ThemeSettings } from "./theme";

const SIX_DIGIT_COLOR = /^#[0-9a-f]{6}$/i;

/** The code of a theme; null when a character lies outside 0–255 and cannot be one byte. */
export function encodeThemeCode(theme: ThemeSettings): string | null {
  const short = {
    bg: theme.background,
    sb: theme.sidebar,
    tx: theme.text,
    ac: theme.accent,
    ff: theme.fontFamily,
    cs: theme.checkboxSize ?? 1,
    cst: theme.checkboxStyle ?? "square",
  };
  try {
    // btoa refuses characters above 255 instead of mangling them.
    return btoa(JSON.stringify(short));
  } catch {
    return null;
  }
}

const decode = (code: string): unknown => {
  try {
    return JSON.parse(atob(code.trim()));
  } catch {
    return undefined;
  }
};

/**
 * The theme a pasted code carries, or null when it is not a code, or its
 * colours or font are not what the page may be painted with.
 */
export function decodeThemeCode(code: string): ThemeSettings | null {
  const short = decode(code);
  if (typeof short !== "object" || short === null || Array.isArray(short)) return null;
  const { bg, sb, tx, ac, ff, cs = 1, cst = "square" } = short as Record<string, unknown>;
  const isColor = (c: unknown): c is string => typeof c === "string" && SIX_DIGIT_COLOR.test(c);
  if (!isColor(bg) || !isColor(sb) || !isColor(tx) || !isColor(ac)) return null;
  if (ff !== undefined && !isFontFamily(ff)) return null;
  if (typeof cs !== "number" || !Number.isFinite(cs) || cs <= 0 || cs > 3) return null;
  if (cst !== "square" && cst !== "round") return null;
  return { background: bg, sidebar: sb, text: tx, accent: ac, ...(ff === undefined ? {} : { fontFamily: ff }), checkboxSize: cs, checkboxStyle: cst };
}
