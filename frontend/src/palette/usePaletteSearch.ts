import { useEffect, useEffectEvent, useState } from "react";
import { App } from "../services/host";
import { parseHits, type SearchHit } from "./hits";

export const SEARCH_DELAY_MS = 120;

const settle = (answer: Promise<string>): Promise<SearchHit[]> => answer.then(parseHits, () => []);

/**
 * Notes and tasks matching the query, asked 120 ms after its last change.
 * A blank query clears both lists at once; answers to an older query are dropped.
 */
export function usePaletteSearch(query: string, onNotesAnswer: () => void) {
  const [notes, setNotes] = useState<SearchHit[]>([]);
  const [tasks, setTasks] = useState<SearchHit[]>([]);
  const notesArrived = useEffectEvent(onNotesAnswer);
  const blank = query.trim() === "";
  // Going blank empties the lists, so a new query never shows an old answer.
  const [wasBlank, setWasBlank] = useState(blank);
  if (blank !== wasBlank) {
    setWasBlank(blank);
    if (blank) {
      setNotes([]);
      setTasks([]);
    }
  }

  useEffect(() => {
    if (blank) return;
    let live = true;
    const timer = setTimeout(() => {
      void settle(App.SearchNotes(query)).then((hits) => {
        if (!live) return;
        setNotes(hits);
        notesArrived();
      });
      void settle(App.SearchTasks(query)).then((hits) => live && setTasks(hits));
    }, SEARCH_DELAY_MS);
    return () => {
      live = false;
      clearTimeout(timer);
    };
  }, [query, blank]);

  return { notes, tasks };
}
