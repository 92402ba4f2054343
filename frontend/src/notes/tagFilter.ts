// The lists filtered to one tag, on top of the committed search: the filter
// is part of the search the lists and the drag rules read, so indexes still
// count in the list as shown.
import { hasTag } from "../tags";
import { rowTags } from "./listRules";
import type { NoteSearch } from "./searchTexts";

export function withTagFilter(search: NoteSearch, tag: string | null): NoteSearch {
  if (tag === null) return search;
  return {
    ...search,
    tag,
    shows: (note) => hasTag(rowTags(note.tags ?? ""), tag) && (search.words.length === 0 || search.shows(note)),
  };
}
