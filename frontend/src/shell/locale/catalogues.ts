import { readText } from "../../services/storage";
// Message catalogues. The screens show their English texts directly; these
// hold the few texts that follow the language preference.

export type Catalogue = { readonly [key: string]: string | Catalogue };

export const catalogues = {
  en: {
    language: { name: "English", switchTo: "Switch language" },
    common: { ok: "OK", cancel: "Cancel", close: "Close" },
  },
  ru: {
    language: { name: "Русский", switchTo: "Сменить язык" },
    common: { ok: "ОК", cancel: "Отмена", close: "Закрыть" },
  },
} as const satisfies Record<string, Catalogue>;

export type Locale = keyof typeof catalogues;

export const LOCALE_KEY = "app-locale";

/** The stored preference: "ru" when it says so, English otherwise. */
export function readLocale(storage: Pick<Storage, "getItem"> = { getItem: readText }): Locale {
  try {
    return storage.getItem(LOCALE_KEY) === "ru" ? "ru" : "en";
  } catch {
    return "en";
  }
}

/** Dotted keys walk nested records; a missing key or one that names a record yields the key. */
export function translate(catalogue: Catalogue, key: string): string {
  let node: string | Catalogue | undefined = catalogue;
  for (const part of key.split(".")) {
    if (typeof node !== "object" || !Object.hasOwn(node, part)) return key;
    node = node[part];
  }
  return typeof node === "string" ? node : key;
}
