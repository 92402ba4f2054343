// The last loaded lists, kept in local storage as a fallback for when the
// store cannot be read. Never the source of truth: it is cleared after bulk
// changes and on every refresh.
import { LOCAL_USER_ID } from "../data";
import { readJson, removeStored, writeJson } from "../services/storage";
import { notePreview } from "./notePreview";
import { toListedRecord, type ListedNote, type SortMode } from "./noteRecords";

export const NOTE_CACHE_KEY = "cached_notes";
export const ALL_NOTES_KEY = "all_user_notes";
export const ALL_FOLDER_KEY = "all_notes";

interface CacheEntry {
  notes: ListedNote[];
  timestamp: number;
  version: "1.1";
  sortBy: SortMode;
  userId: string;
}

type Cache = Record<string, CacheEntry>;

const isCache = (value: unknown): value is Cache => typeof value === "object" && value !== null && !Array.isArray(value);
const isEntry = (value: unknown): value is CacheEntry =>
  typeof value === "object" && value !== null && Array.isArray((value as CacheEntry).notes);

const cacheKey = (listKey: string) => `${LOCAL_USER_ID}_${listKey}`;

/** The cached list under `listKey` (any age, any sort mode), or null. */
export function readCachedList(listKey: string): ListedNote[] | null {
  const entry = readJson(NOTE_CACHE_KEY, isCache, {})[cacheKey(listKey)];
  if (!isEntry(entry)) return null;
  // Lists cached before rows were light hold whole notes: their preview is cut from the content.
  const stored = entry.notes as (ListedNote & { content?: unknown })[];
  return stored
    .filter((n) => typeof n?.id === "string")
    .map((n) => toListedRecord({ ...n, preview: typeof n.preview === "string" ? n.preview : notePreview(typeof n.content === "string" ? n.content : "") }));
}

// Local storage holds about 5 MB per origin; a larger list would only be
// encoded to be refused, so it is not cached at all.
const MAX_CACHED_CHARS = 2_000_000;

// Listed rows carry no content, only a preview of at most 200 characters.
const sizeOf = (notes: readonly ListedNote[]) => notes.reduce((sum, n) => sum + n.title.length + n.preview.length, 0);

export function writeCachedList(listKey: string, notes: readonly ListedNote[], sortBy: SortMode): void {
  const cache = readJson(NOTE_CACHE_KEY, isCache, {});
  if (sizeOf(notes) > MAX_CACHED_CHARS) {
    delete cache[cacheKey(listKey)];
    writeJson(NOTE_CACHE_KEY, cache);
    return;
  }
  cache[cacheKey(listKey)] = { notes: [...notes], timestamp: Date.now(), version: "1.1", sortBy, userId: LOCAL_USER_ID };
  writeJson(NOTE_CACHE_KEY, cache);
}

/** The same, once the page is idle: encoding a long list must not hold up drawing it. */
export function writeCachedListLater(listKey: string, notes: readonly ListedNote[], sortBy: SortMode): void {
  setTimeout(() => writeCachedList(listKey, notes, sortBy), 0);
}

/** Changes one note in every cached list that holds it (or drops it there). */
export function updateCachedNote(id: string, change: (note: ListedNote) => ListedNote | null): void {
  const cache = readJson(NOTE_CACHE_KEY, isCache, {});
  for (const entry of Object.values(cache)) {
    if (!isEntry(entry)) continue;
    entry.notes = entry.notes.flatMap((n) => (n.id === id ? (change(n) ?? []) : [n]));
  }
  writeJson(NOTE_CACHE_KEY, cache);
}

/** Puts a note at the top of a folder's cached list (replacing its old copy). */
export function putCachedNote(listKey: string, note: ListedNote, sortBy: SortMode): void {
  const current = readCachedList(listKey) ?? [];
  writeCachedList(listKey, [note, ...current.filter((n) => n.id !== note.id)], sortBy);
}

export function clearNoteCache(): void {
  removeStored(NOTE_CACHE_KEY);
}
