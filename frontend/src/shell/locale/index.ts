export { catalogues, readLocale, translate, LOCALE_KEY, type Catalogue, type Locale } from "./catalogues";
export { LocaleProvider, useLocale, type LocaleContextValue } from "./LocaleContext";
