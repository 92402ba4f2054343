// The rules of a note's tags: how the stored text reads and is written, which
// names a note may take, and the lists the screens draw from every note's tags.
// Names compare without case; a name keeps the case it was first typed in.

export const TAG_NAME_LIMIT = 50;

/** The stored form of a note without tags. */
export const NO_TAGS = "[]";

/**
 * A note's stored tags. Anything but a JSON array of texts reads as no tags,
 * and of a list only the names that keep the rules count (trimmed, the first
 * of two in different case): a list never breaks on a bad value, and the next
 * save writes a good one, which the host would not refuse.
 */
export function parseTags(stored: string | null | undefined): string[] {
  if (!stored || stored === NO_TAGS) return [];
  let value: unknown;
  try {
    value = JSON.parse(stored);
  } catch {
    return [];
  }
  if (!Array.isArray(value) || !value.every((t) => typeof t === "string")) return [];
  const kept: string[] = [];
  for (const name of value) if (tagNameError(name, kept) === null) kept.push(name.trim());
  return kept;
}

export const tagsText = (tags: readonly string[]): string => JSON.stringify(tags);

/** The key two names share when they are the same tag. */
export const tagKey = (name: string): string => name.trim().toLowerCase();

export const sameTag = (a: string, b: string): boolean => tagKey(a) === tagKey(b);

export const hasTag = (tags: readonly string[], name: string): boolean => tags.some((t) => sameTag(t, name));

/** Why the name may not be added to these tags, in words a toast shows; null when it may. */
export function tagNameError(name: string, tags: readonly string[] = []): string | null {
  const trimmed = name.trim();
  if (trimmed === "") return "A tag needs a name";
  if ([...trimmed].length > TAG_NAME_LIMIT) return `A tag name can have at most ${TAG_NAME_LIMIT} characters`;
  if (trimmed.includes(",")) return "A tag name cannot contain a comma";
  const twin = tags.find((t) => sameTag(t, trimmed));
  if (twin !== undefined) return `The note already has the tag "${twin}"`;
  return null;
}

/** The tags with `from` renamed to `to`; where the note already had `to`, the two become one. */
export function renameIn(tags: readonly string[], from: string, to: string): string[] {
  if (!hasTag(tags, from)) return [...tags];
  const renamed: string[] = [];
  for (const t of tags) {
    const next = sameTag(t, from) ? to : t;
    if (!hasTag(renamed, next)) renamed.push(next);
  }
  return renamed;
}

export const removeFrom = (tags: readonly string[], name: string): string[] => tags.filter((t) => !sameTag(t, name));

export interface TagCount {
  name: string;
  count: number;
}

// Made on first use: the first collator loads the language's rules. Keys are
// compared folded too, since a web view without the language's rules compares code units.
let defaultCollator: Intl.Collator | null = null;
const nameCollator = (given?: Intl.Collator) => given ?? (defaultCollator ??= new Intl.Collator(undefined, { sensitivity: "base" }));

/** Every tag in use with the number of notes that carry it, sorted by name; a tag reads as first met. */
export function tagCounts(notes: readonly { tags?: string | null }[], collator?: Intl.Collator): TagCount[] {
  const counts = new Map<string, TagCount>();
  for (const note of notes) {
    // Most notes have none: no text to read.
    if (!note.tags || note.tags === NO_TAGS) continue;
    for (const name of parseTags(note.tags)) {
      const key = tagKey(name);
      const entry = counts.get(key);
      if (entry) entry.count += 1;
      else counts.set(key, { name, count: 1 });
    }
  }
  const found = [...counts.values()];
  // The collator only when there is something to order: the first one costs
  // milliseconds, and the list's tags are counted during the first render.
  if (found.length < 2) return found;
  const by = nameCollator(collator);
  return found.sort((a, b) => by.compare(tagKey(a.name), tagKey(b.name)));
}

/** The tag in use that a typed name stands for, in its stored case; undefined for none. */
export const tagInUse = (inUse: readonly string[], name: string): string | undefined => inUse.find((t) => sameTag(t, name));

/** Tags in use that complete what is typed: those starting with it first, then those containing it; none already on the note. */
export function completions(typed: string, inUse: readonly string[], present: readonly string[], limit = 8): string[] {
  const key = tagKey(typed);
  if (key === "") return [];
  const open = inUse.filter((t) => !hasTag(present, t));
  const starts = open.filter((t) => tagKey(t).startsWith(key));
  const contains = open.filter((t) => !tagKey(t).startsWith(key) && tagKey(t).includes(key));
  return [...starts, ...contains].slice(0, limit);
}
