// Everything the dashboard does with tags: the counts the sidebar shows, the
// filter on the lists, renames and deletions across notes, "/tag name" and
// the palette's tag commands.
import { useMemo, useState } from "react";
import toast from "react-hot-toast";
import type { ActionHistoryValue } from "../services/history";
import { useUiEvent } from "../shell";
import { tagCounts, tagInUse, type TagCommand } from "../tags";
import type { ListedNote } from "./noteRecords";
import type { NoteSearch } from "./searchTexts";
import type { Panes } from "./usePanes";
import { useTagActions } from "./useTagActions";
import { useTagFilter } from "./useTagFilter";

interface Deps {
  allNotes: ListedNote[];
  setAllNotes: React.Dispatch<React.SetStateAction<ListedNote[]>>;
  panes: Panes;
  history: Pick<ActionHistoryValue, "addAction">;
  search: NoteSearch;
}

export function useNoteTags({ allNotes, setAllNotes, panes, history, search }: Deps) {
  const counts = useMemo(() => tagCounts(allNotes), [allNotes]);
  const names = useMemo(() => counts.map((c) => c.name), [counts]);
  const filter = useTagFilter(search);
  const actions = useTagActions({ allNotes, setAllNotes, panes, history, inUse: names, onRenamed: filter.renamed, onRemoved: filter.removed });
  const [command, setCommand] = useState<TagCommand | null>(null);
  useUiEvent("corvella:tag-command", (detail) => setCommand(detail.command));

  /** "/tag name": the lists show the notes with that tag, in whatever case it was typed. */
  const filterByName = (typed: string): boolean => {
    const name = tagInUse(names, typed.replace(/^#/, "").trim());
    if (name === undefined) {
      toast.error(typed.trim() === "" ? "Type a tag after /tag" : `No note has the tag "${typed.trim()}"`);
      return false;
    }
    filter.choose(name);
    return true;
  };

  return { counts, names, filter, ...actions, filterByName, command, closeCommand: () => setCommand(null) };
}

export type NoteTags = ReturnType<typeof useNoteTags>;
