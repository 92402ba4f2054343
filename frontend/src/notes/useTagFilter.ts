// The tag the lists are filtered to: chosen from a chip, the sidebar, the
// palette or "/tag name"; it follows a rename and goes with a deletion.
import { useCallback, useMemo, useState } from "react";
import { sameTag } from "../tags";
import type { NoteSearch } from "./searchTexts";
import { withTagFilter } from "./tagFilter";

export interface TagFilter {
  tag: string | null;
  choose(tag: string): void;
  clear(): void;
  /** A tag was renamed: a filter on it follows. */
  renamed(from: string, to: string): void;
  /** A tag was deleted: a filter on it goes. */
  removed(name: string): void;
  /** The committed search with the filter on top. */
  search: NoteSearch;
}

export function useTagFilter(search: NoteSearch): TagFilter {
  const [tag, setTag] = useState<string | null>(null);
  const clear = useCallback(() => setTag(null), []);
  const renamed = useCallback((from: string, to: string) => setTag((t) => (t !== null && sameTag(t, from) ? to : t)), []);
  const removed = useCallback((name: string) => setTag((t) => (t !== null && sameTag(t, name) ? null : t)), []);
  const filtered = useMemo(() => withTagFilter(search, tag), [search, tag]);
  return { tag, choose: setTag, clear, renamed, removed, search: filtered };
}
