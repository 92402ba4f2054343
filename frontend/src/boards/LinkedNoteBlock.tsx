import { useEffect, useState } from "react";
import type { NoteRow } from "../data";
import { loadNote } from "./noteStore";
import { notePreview, noteTitle } from "./notePreview";

interface LinkedNoteBlockProps {
  noteId: string;
  /** Bumped after the note was edited, so the block reads it again. */
  version: number;
  onView(note: NoteRow): void;
  onUnlink(): void;
}

export function LinkedNoteBlock({ noteId, version, onView, onUnlink }: LinkedNoteBlockProps) {
  const [note, setNote] = useState<NoteRow | null | undefined>(undefined);
  useEffect(() => {
    let live = true;
    void loadNote(noteId).then((row) => live && setNote(row));
    return () => {
      live = false;
    };
  }, [noteId, version]);
  return (
    <section data-testid="task-linked-note">
      <h3 className="mb-1 text-xs font-semibold tracking-wide text-white/60 uppercase">Linked note</h3>
      {note === undefined ? (
        <div className="h-14 animate-pulse rounded-lg bg-white/5" />
      ) : (
        <div className="flex items-start gap-2 rounded-lg border border-white/10 bg-black/20 p-2">
          <div className="min-w-0 flex-1">
            <p className="truncate text-sm font-medium">{note ? noteTitle(note.title) : "Untitled"}</p>
            {note && <p className="line-clamp-2 text-xs text-white/50">{notePreview(note.content)}</p>}
          </div>
          {note && (
            <button type="button" data-testid="task-view-note" onClick={() => onView(note)} className="rounded-md bg-white/10 px-2 py-1 text-xs hover:bg-white/15">
              View
            </button>
          )}
        </div>
      )}
      <button type="button" onClick={onUnlink} className="mt-1 text-xs text-white/50 hover:text-red-400">
        Unlink note
      </button>
    </section>
  );
}
