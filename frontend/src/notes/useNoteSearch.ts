// The list search over light rows: the host answers a committed search from
// the contents it holds, and this page reads only the contents of the notes
// that answer leaves to it (see ListSearch), in chunks between frames. While
// nobody searches, nothing is read.
import { useEffect, useMemo, useState } from "react";
import { App } from "../services/host";
import { idsWithLocalContent, readContents } from "./noteBodies";
import type { ListedNote } from "./noteRecords";
import { ListSearch, parseHostMatch } from "./listSearch";
import { searchWords } from "./listRules";
import type { NoteSearch } from "./searchTexts";

// About 200 KB of markup a read: each chunk is one short task between frames.
const CHUNK = 100;
// More notes than this to read (the list was read again, say): the host is asked again instead.
const ASK_AGAIN_OVER = 300;

const nextTask = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

// One question to the host at a time per search; rows changed meanwhile are read here.
const asking = new WeakMap<ListSearch, Promise<void>>();
function ask(search: ListSearch, notes: readonly ListedNote[]): Promise<void> {
  let pending = asking.get(search);
  if (!pending) {
    pending = App.MatchNotes(search.words)
      .then((text) => {
        const match = parseHostMatch(text);
        if (match) search.takeAnswer(notes, match);
        else search.hostless();
      })
      // No host, or one that cannot answer: the page reads the contents itself.
      .catch(() => search.hostless())
      .finally(() => asking.delete(search));
    asking.set(search, pending);
  }
  return pending;
}

export function useNoteSearch(notes: readonly ListedNote[], committed: string): NoteSearch {
  const words = useMemo(() => searchWords(committed), [committed]);
  const search = useMemo(() => (words.length > 0 ? new ListSearch(words) : null), [words]);
  // Answers and contents that arrive redraw the lists.
  const [arrived, setArrived] = useState(0);
  // The list whose every note is decided.
  const [doneFor, setDoneFor] = useState<{ search: ListSearch; notes: readonly ListedNote[] } | null>(null);

  useEffect(() => {
    if (!search) return;
    let stopped = false;
    void (async () => {
      search.setLocal(idsWithLocalContent());
      if (!search.asked || (search.answerGiven && search.toRead(notes).length > ASK_AGAIN_OVER)) {
        await ask(search, notes);
        if (stopped) return;
        setArrived((count) => count + 1);
      }
      search.texts.keepOnly(new Set(notes.map((n) => n.id)));
      const missing = search.toRead(notes);
      for (let start = 0; start < missing.length && !stopped; start += CHUNK) {
        const chunk = missing.slice(start, start + CHUNK);
        const contents = await readContents(chunk.map((n) => n.id));
        // Unreadable now: the next change of the list tries again.
        if (stopped || !contents) return;
        for (const n of chunk) {
          const content = contents.get(n.id);
          if (content !== undefined) search.putContent(n, content);
        }
        setArrived((count) => count + 1);
        await nextTask();
      }
      if (!stopped) setDoneFor({ search, notes });
    })();
    return () => {
      stopped = true;
    };
  }, [notes, search]);

  const complete = !search || (doneFor?.search === search && doneFor.notes === notes);
  // `arrived` stands for the answers and contents the search has taken in.
  return useMemo(() => (search ? search.view(complete) : { words, complete: true, shows: () => true }), [search, words, complete, arrived]); // eslint-disable-line react-hooks/exhaustive-deps
}
