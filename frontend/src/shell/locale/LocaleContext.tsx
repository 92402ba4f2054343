import { createContext, useContext, useMemo, type ReactNode } from "react";
import { catalogues, LOCALE_KEY, translate, type Locale } from "./catalogues";
import { writeText } from "../../services/storage";

export interface LocaleContextValue {
  locale: Locale;
  t(key: string): string;
  setLocale(locale: Locale): void;
  localizeHref(path: string): string;
}

const LocaleContext = createContext<LocaleContextValue | null>(null);

// The language is read once at start, so a change takes effect by reloading.
function setLocale(locale: Locale): void {
  writeText(LOCALE_KEY, locale);
  window.location.reload();
}

// Paths carry no language: the preference lives in local storage.
const localizeHref = (path: string) => path;

export function LocaleProvider({ locale, children }: { locale: Locale; children: ReactNode }) {
  const value = useMemo(
    () => ({ locale, t: (key: string) => translate(catalogues[locale], key), setLocale, localizeHref }),
    [locale],
  );
  return <LocaleContext.Provider value={value}>{children}</LocaleContext.Provider>;
}

export function useLocale(): LocaleContextValue {
  const value = useContext(LocaleContext);
  if (!value) throw new Error("useLocale must be used within a LocaleProvider");
  return value;
}
