// The list search over light rows: each note's visible text is kept in a
// store, its content read in chunks once the list has drawn (between chunks
// the page handles input; while nobody searches, only when it is idle) and
// read again when the listed row shows it changed.
import { useEffect, useMemo, useRef, useState } from "react";
import { idle } from "../services/idle";
import { readContents } from "./noteBodies";
import type { ListedNote } from "./noteRecords";
import { searchWords } from "./listRules";
import { SearchTexts, type NoteSearch } from "./searchTexts";

// About 200 KB of markup a read: each chunk is one short task between frames.
const CHUNK = 100;

/** Which version of a note's content the store holds; a save changes the stamp, an edit elsewhere at least the preview. */
const versionOf = (note: ListedNote) => `${note.updated_at ?? ""}\n${note.preview}`;

const nextFrame = () =>
  new Promise<void>((resolve) => (typeof requestAnimationFrame === "function" ? requestAnimationFrame(() => resolve()) : resolve()));
const nextTask = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

export function useNoteSearch(notes: readonly ListedNote[], committed: string): NoteSearch {
  const [texts] = useState(() => new SearchTexts());
  const words = useMemo(() => searchWords(committed), [committed]);
  const searching = words.length > 0;
  // Contents that arrive redraw the lists only while a search is shown.
  const searchingNow = useRef(searching);
  useEffect(() => {
    searchingNow.current = searching;
  }, [searching]);
  const [arrived, setArrived] = useState(0);
  // The list whose every content is in.
  const [doneFor, setDoneFor] = useState<readonly ListedNote[] | null>(null);

  useEffect(() => {
    texts.keepOnly(new Set(notes.map((n) => n.id)));
    const missing = notes.filter((n) => !texts.isCurrent(n.id, versionOf(n)));
    let stopped = false;
    void (async () => {
      if (missing.length > 0) {
        await nextFrame();
        await nextTask();
      }
      for (let start = 0; start < missing.length && !stopped; start += CHUNK) {
        const chunk = missing.slice(start, start + CHUNK);
        const contents = await readContents(chunk.map((n) => n.id));
        // Unreadable now: the next change of the list tries again.
        if (stopped || !contents) return;
        for (const n of chunk) {
          const content = contents.get(n.id);
          if (content !== undefined) texts.putContent(n.id, content, versionOf(n));
        }
        if (searchingNow.current) {
          setArrived((count) => count + 1);
          await nextTask();
        } else await idle(); // while nobody searches, scrolling and typing go first
      }
      if (!stopped) setDoneFor(notes);
    })();
    return () => {
      stopped = true;
    };
  }, [notes, texts]);

  const complete = !searching || doneFor === notes;
  // `arrived` stands for the store's contents, which the search reads.
  return useMemo(() => texts.search(words, complete), [texts, words, complete, arrived]); // eslint-disable-line react-hooks/exhaustive-deps
}
