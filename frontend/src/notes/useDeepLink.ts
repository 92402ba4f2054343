// "/dashboard?note=<id>" opens that note once it is among the loaded notes,
// then the location drops the parameter so a reload does not open it again.
import { useEffect } from "react";
import { HOME_PATH, router, type NoteRow } from "../data";

export function useDeepLink(query: URLSearchParams, allNotes: readonly NoteRow[], openId: string | undefined, open: (note: NoteRow) => void): void {
  const wanted = query.get("note");
  useEffect(() => {
    if (!wanted) return;
    const note = allNotes.find((n) => n.id === wanted);
    if (!note || note.id === openId) return;
    open(note);
    const rest = new URLSearchParams(query);
    rest.delete("note");
    const search = rest.toString();
    router.replace(`${HOME_PATH}${search ? `?${search}` : ""}`);
  }, [wanted, allNotes, openId, open, query]);
}
