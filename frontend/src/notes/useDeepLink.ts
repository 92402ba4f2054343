// "/dashboard?note=<id>" opens that note once it is among the loaded notes,
// then the location drops the parameter so a reload does not open it again.
import { useEffect } from "react";
import { HOME_PATH, router } from "../data";
import type { ListedNote } from "./noteRecords";

/** `open` puts the note into the main editor; an editor that already shows it is left as it is. */
export function useDeepLink(query: URLSearchParams, allNotes: readonly ListedNote[], open: (note: ListedNote) => void): void {
  const wanted = query.get("note");
  useEffect(() => {
    if (!wanted) return;
    const note = allNotes.find((n) => n.id === wanted);
    if (!note) return;
    open(note);
    const rest = new URLSearchParams(query);
    rest.delete("note");
    const search = rest.toString();
    router.replace(`${HOME_PATH}${search ? `?${search}` : ""}`);
  }, [wanted, allNotes, open, query]);
}
