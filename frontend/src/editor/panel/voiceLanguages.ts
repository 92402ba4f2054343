// Speech recognition languages and which one a first start picks.

export const voiceLanguages = [
  ["en-US", "English (US)"],
  ["en-GB", "English (UK)"],
  ["zh-CN", "中文 (简体)"],
  ["zh-TW", "中文 (繁體)"],
  ["hi-IN", "हिन्दी"],
  ["es-ES", "Español"],
  ["es-MX", "Español (México)"],
  ["ar-SA", "العربية"],
  ["fr-FR", "Français"],
  ["pt-BR", "Português (Brasil)"],
  ["pt-PT", "Português"],
  ["de-DE", "Deutsch"],
  ["ja-JP", "日本語"],
  ["id-ID", "Bahasa Indonesia"],
  ["tr-TR", "Türkçe"],
  ["ko-KR", "한국어"],
  ["vi-VN", "Tiếng Việt"],
  ["it-IT", "Italiano"],
  ["th-TH", "ไทย"],
  ["pl-PL", "Polski"],
  ["nl-NL", "Nederlands"],
  ["ru-RU", "Русский"],
  ["uk-UA", "Українська"],
  ["ro-RO", "Română"],
  ["el-GR", "Ελληνικά"],
  ["cs-CZ", "Čeština"],
  ["hu-HU", "Magyar"],
  ["sv-SE", "Svenska"],
  ["he-IL", "עברית"],
  ["da-DK", "Dansk"],
  ["fi-FI", "Suomi"],
  ["nb-NO", "Norsk"],
] as const satisfies readonly (readonly [string, string])[];

export const VOICE_LANG_KEY = "voice-lang";

export function voiceLabel(code: string): string {
  return voiceLanguages.find(([c]) => c === code)?.[1] ?? code;
}

/** The stored choice, else the web view's language, else one of its two letters, else US English. */
export function defaultVoiceLang(stored: string | null, webViewLang: string | undefined): string {
  if (stored && voiceLanguages.some(([code]) => code === stored)) return stored;
  const lang = (webViewLang ?? "").toLowerCase();
  const exact = voiceLanguages.find(([code]) => code.toLowerCase() === lang);
  if (exact) return exact[0];
  const prefix = lang.slice(0, 2);
  const near = prefix.length === 2 ? voiceLanguages.find(([code]) => code.toLowerCase().startsWith(prefix)) : undefined;
  return near?.[0] ?? "en-US";
}
