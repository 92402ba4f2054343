// The dashboard's search: the field's text, the committed search the lists
// apply, and the slash-command list. A field emptied in any way shows every
// note again; a view that covers the dashboard takes the command list away.
import { useCallback, useRef, useState } from "react";
import type { ListedNote } from "./noteRecords";
import type { SearchFieldProps } from "./SearchBar";
import type { NoteSearch } from "./searchTexts";
import type { SlashCommand } from "./slashCommands";
import { useNoteSearch } from "./useNoteSearch";

export interface SearchField {
  /** What the lists apply. */
  search: NoteSearch;
  /** The props of the search bar's field. */
  field: SearchFieldProps;
  /** Something is typed or committed: Escape clears it. */
  active: boolean;
  slashListOpen: boolean;
  closeSlashList(): void;
  /** Escape: both texts go and the field loses focus. */
  clear(): void;
  /** The field holds "/" and the command list shows. */
  openSlashSearch(): void;
}

interface Options {
  /** A full-window view covers the dashboard. */
  covered: boolean;
  /** Runs a chosen command; the field holds the command until it has run. */
  run(command: SlashCommand): Promise<void>;
}

export function useSearchField(notes: readonly ListedNote[], { covered, run }: Options): SearchField {
  const [{ text, committed }, setTexts] = useState({ text: "", committed: "" });
  const [slashListOpen, setSlashListOpen] = useState(false);
  const inputRef = useRef<HTMLInputElement>(null);
  const search = useNoteSearch(notes, committed);
  const setText = (next: string) => setTexts((texts) => ({ ...texts, text: next }));

  const [wasCovered, setWasCovered] = useState(covered);
  if (wasCovered !== covered) {
    setWasCovered(covered);
    if (covered) setSlashListOpen(false);
  }

  const commit = useCallback((next: string) => setTexts({ text: next, committed: next }), []);
  const clear = useCallback(() => {
    commit("");
    setSlashListOpen(false);
    inputRef.current?.blur();
  }, [commit]);

  const runCommand = (command: SlashCommand) => {
    setText(command);
    setSlashListOpen(false);
    // Then the search is emptied, unless something else was typed meanwhile.
    void run(command).finally(() => setTexts((texts) => (texts.text === command ? { text: "", committed: "" } : texts)));
  };

  return {
    search,
    field: {
      inputRef,
      text,
      // An emptied field shows every note again, however it was emptied.
      onText: (next) => (next.trim() === "" ? commit(next) : setText(next)),
      onCommit: commit,
      onRunCommand: runCommand,
      slashListOpen,
      onSlashListOpen: setSlashListOpen,
    },
    active: text !== "" || committed !== "",
    slashListOpen,
    closeSlashList: () => setSlashListOpen(false),
    clear,
    openSlashSearch: () => {
      setText("/");
      setSlashListOpen(true);
    },
  };
}
