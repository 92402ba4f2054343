import { useMemo, useState } from "react";
import { FileText } from "lucide-react";
import { Layer, textField } from "../../shell";
import { markupToText } from "../../services/markup";
import type { NoteSummary } from "../types";
import { matchNotes } from "./noteMatch";

interface NotePickerProps {
  notes: readonly NoteSummary[];
  onPick(note: NoteSummary): void;
  onClose(): void;
}

/** "Link Note": search the notes by title and pick one; Enter takes the first match. */
export function NotePicker({ notes, onPick, onClose }: NotePickerProps) {
  const [query, setQuery] = useState("");
  const matches = useMemo(() => matchNotes(notes, query), [notes, query]);
  return (
    <Layer level="dialog" onEscape={onClose}>
      <div className="fixed inset-0 bg-black/30" onMouseDown={onClose} aria-hidden />
      <div
        role="dialog"
        aria-label="Link Note"
        data-testid="note-picker"
        className="fixed top-1/4 left-1/2 flex w-96 max-w-[calc(100vw-2rem)] -translate-x-1/2 flex-col gap-2 rounded-xl border border-white/10 bg-sidebar p-3 text-sm text-foreground shadow-2xl shadow-black/50"
      >
        <input
          autoFocus
          className={textField}
          placeholder="Search notes to link..."
          aria-label="Search notes to link"
          value={query}
          onChange={(e) => setQuery(e.target.value)}
          onKeyDown={(e) => {
            const first = matches[0];
            if (e.key === "Enter" && first) {
              e.preventDefault();
              onPick(first);
            }
          }}
        />
        <ul className="flex max-h-72 flex-col overflow-y-auto">
          {matches.length === 0 && <li className="px-2 py-3 text-center text-white/50">No notes found</li>}
          {matches.map((note) => (
            <li key={note.id}>
              <button
                type="button"
                onClick={() => onPick(note)}
                className="flex w-full items-center gap-2 rounded-md px-2 py-1.5 text-left hover:bg-white/10 focus-visible:bg-white/10 focus-visible:outline-none"
              >
                <FileText size={14} className="shrink-0 text-white/50" />
                <span className="truncate">{markupToText(note.title) || "Untitled"}</span>
              </button>
            </li>
          ))}
        </ul>
      </div>
    </Layer>
  );
}
