/** A stored ISO timestamp as the user's local date and time; empty when missing or unreadable. */
export function localDateTime(iso: string | null | undefined, locale?: string): string {
  if (!iso) return "";
  const date = new Date(iso);
  return Number.isNaN(date.getTime()) ? "" : date.toLocaleString(locale);
}
