// A tag renamed or deleted across every note: which notes change and how,
// worked out from the lists, so one history entry can write it and take it back.
import { parseTags, removeFrom, renameIn, sameTag, tagInUse, tagNameError, tagsText } from "../tags";
import type { ListedNote } from "./noteRecords";
import type { TagsChange } from "./noteWrites";

export interface TagEdit {
  /** The notes' tags before, for the undo. */
  before: TagsChange[];
  after: TagsChange[];
}

function editEvery(notes: readonly ListedNote[], name: string, change: (tags: string[]) => string[]): TagEdit {
  const edit: TagEdit = { before: [], after: [] };
  for (const note of notes) {
    const tags = parseTags(note.tags);
    if (!tags.some((t) => sameTag(t, name))) continue;
    edit.before.push({ id: note.id, tags: note.tags });
    edit.after.push({ id: note.id, tags: tagsText(change(tags)) });
  }
  return edit;
}

export type RenamePlan = { error: string } | { to: string; edit: TagEdit };

/**
 * Renaming `from` to what was typed. A name another tag already has joins
 * the two, in that tag's case; only a change of case keeps the typed case.
 */
export function planRename(notes: readonly ListedNote[], inUse: readonly string[], from: string, typed: string): RenamePlan {
  const error = tagNameError(typed);
  if (error) return { error };
  const trimmed = typed.trim();
  const other = sameTag(trimmed, from) ? undefined : tagInUse(inUse, trimmed);
  const to = other ?? trimmed;
  return { to, edit: editEvery(notes, from, (tags) => renameIn(tags, from, to)) };
}

export const planDelete = (notes: readonly ListedNote[], name: string): TagEdit => editEvery(notes, name, (tags) => removeFrom(tags, name));

/** The lists with these notes' tags as given. */
export function withTags<T extends { id: string; tags: string }>(notes: readonly T[], changes: readonly TagsChange[]): T[] {
  const byId = new Map(changes.map((c) => [c.id, c.tags]));
  return notes.map((n) => {
    const tags = byId.get(n.id);
    return tags === undefined ? n : { ...n, tags };
  });
}
