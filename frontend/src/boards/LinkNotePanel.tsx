import { Pin, X } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import type { NoteRow } from "../data";
import { Layer } from "../shell";
import { useBoardUi } from "./boardContext";
import type { Card } from "./card";
import { noteMatches, notePreview, noteTitle } from "./notePreview";
import { loadNotes } from "./noteStore";

const two = (n: number) => String(n).padStart(2, "0");
/** "MM/dd/yy" in local time. */
export const shortCreated = (iso: string): string => {
  const d = new Date(iso);
  return Number.isNaN(d.getTime()) ? "" : `${two(d.getMonth() + 1)}/${two(d.getDate())}/${two(d.getFullYear() % 100)}`;
};

/** The 360 px panel at the right edge that links a note to a card. */
export function LinkNotePanel({ card, onClose }: { card: Card; onClose(): void }) {
  const { tasks } = useBoardUi();
  const [notes, setNotes] = useState<NoteRow[] | null>(null);
  const [search, setSearch] = useState("");
  const panel = useRef<HTMLElement>(null);
  useEffect(() => void loadNotes().then(setNotes), []);
  const linked = notes?.find((n) => n.id === card.linkedNoteId);
  const found = (notes ?? []).filter((n) => noteMatches(n, search));
  const act = (run: () => Promise<boolean>) => void run().then(onClose);
  return (
    <Layer level="dialog" onEscape={onClose}>
      <aside ref={panel} role="dialog" aria-label="Link Note" data-testid="link-note-panel" className="fixed inset-y-0 right-0 flex w-[360px] flex-col border-l border-white/10 bg-sidebar text-white shadow-2xl">
        <header className="flex items-center justify-between border-b border-white/10 px-4 py-3">
          <h2 className="font-semibold">Link Note</h2>
          <button type="button" aria-label="Close" onClick={onClose} className="rounded-md p-1 text-white/60 hover:bg-white/10">
            <X className="size-4" aria-hidden />
          </button>
        </header>
        <div className="border-b border-white/10 px-4 py-2 text-sm">
          <p className="text-xs text-white/50">Task</p>
          <p className="truncate">{card.text}</p>
          {card.linkedNoteId && (
            <p className="mt-1 flex items-center gap-2 text-xs text-orange-400">
              {linked ? noteTitle(linked.title) : "…"}
              <button type="button" onClick={() => act(() => tasks.unlinkNoteFromTask(card.id))} className="text-white/60 hover:text-red-400">
                {" Unlink"}
              </button>
            </p>
          )}
        </div>
        <input autoFocus aria-label="Search notes" data-testid="link-note-search" placeholder="Search notes..." value={search} onChange={(e) => setSearch(e.target.value)} className="mx-4 my-2 h-8 rounded-md border border-white/10 bg-black/30 px-2 text-sm placeholder:text-white/40 focus:outline-none focus:ring-2 focus:ring-primary" />
        <ul className="min-h-0 flex-1 overflow-y-auto px-2">
          {notes && found.length === 0 && <li className="p-4 text-center text-sm text-white/50">{search.trim() ? "No notes found" : "No notes yet"}</li>}
          {found.map((note) => (
            <li key={note.id}>
              <button type="button" data-testid="link-note-row" onClick={() => act(() => tasks.linkNoteToTask(card.id, note.id))} className={`w-full rounded-lg p-2 text-left hover:bg-white/5 ${note.id === card.linkedNoteId ? "border-l-2 border-orange-500" : ""}`}>
                <span className="flex items-center gap-2 text-xs text-white/40">
                  {shortCreated(note.created_at)}
                  {note.pinned && <Pin className="size-3" aria-label="Pinned" />}
                </span>
                <span className="block truncate text-sm font-medium">{noteTitle(note.title)}</span>
                <span className="line-clamp-2 text-xs text-white/50">{notePreview(note.content)}</span>
              </button>
            </li>
          ))}
        </ul>
      </aside>
    </Layer>
  );
}
