// The last loaded lists, kept in local storage as a fallback for when the
// store cannot be read. Never the source of truth: it is cleared after bulk
// changes and on every refresh.
import { LOCAL_USER_ID, type NoteRow } from "../data";
import { readJson, removeStored, writeJson } from "../services/storage";
import type { SortMode } from "./noteRecords";

export const NOTE_CACHE_KEY = "cached_notes";
export const ALL_NOTES_KEY = "all_user_notes";
export const ALL_FOLDER_KEY = "all_notes";

interface CacheEntry {
  notes: NoteRow[];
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
export function readCachedList(listKey: string): NoteRow[] | null {
  const entry = readJson(NOTE_CACHE_KEY, isCache, {})[cacheKey(listKey)];
  return isEntry(entry) ? entry.notes.filter((n) => typeof n?.id === "string") : null;
}

// Local storage holds about 5 MB per origin; a larger list would only be
// encoded to be refused, so it is not cached at all.
const MAX_CACHED_CHARS = 2_000_000;

const sizeOf = (notes: readonly NoteRow[]) => notes.reduce((sum, n) => sum + n.title.length + n.content.length, 0);

export function writeCachedList(listKey: string, notes: readonly NoteRow[], sortBy: SortMode): void {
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
export function writeCachedListLater(listKey: string, notes: readonly NoteRow[], sortBy: SortMode): void {
  setTimeout(() => writeCachedList(listKey, notes, sortBy), 0);
}

/** Changes one note in every cached list that holds it (or drops it there). */
export function updateCachedNote(id: string, change: (note: NoteRow) => NoteRow | null): void {
  const cache = readJson(NOTE_CACHE_KEY, isCache, {});
  for (const entry of Object.values(cache)) {
    if (!isEntry(entry)) continue;
    entry.notes = entry.notes.flatMap((n) => (n.id === id ? (change(n) ?? []) : [n]));
  }
  writeJson(NOTE_CACHE_KEY, cache);
}

/** Puts a note at the top of a folder's cached list (replacing its old copy). */
export function putCachedNote(listKey: string, note: NoteRow, sortBy: SortMode): void {
  const current = readCachedList(listKey) ?? [];
  writeCachedList(listKey, [note, ...current.filter((n) => n.id !== note.id)], sortBy);
}

export function clearNoteCache(): void {
  removeStored(NOTE_CACHE_KEY);
}
