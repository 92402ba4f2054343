import { plainTitle } from "../services/markup";
import type { NoteVersionRow } from "../data";
import { localDateTime } from "../trash";

interface VersionListProps {
  versions: readonly NoteVersionRow[];
  selectedId: string | null;
  onSelect(id: string): void;
}

export function VersionList({ versions, selectedId, onSelect }: VersionListProps) {
  if (versions.length === 0) {
    return (
      <p data-testid="history-empty" className="p-3 text-sm text-foreground/50">
        No versions yet. Versions are saved automatically when you edit the note.
      </p>
    );
  }
  return (
    <ul className="flex flex-col gap-1 p-2">
      {versions.map((v) => (
        <li key={v.id}>
          <button
            type="button"
            data-testid="history-version"
            aria-pressed={v.id === selectedId}
            onClick={() => onSelect(v.id)}
            className={
              "w-full rounded-lg px-3 py-2 text-left transition-colors focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary " +
              (v.id === selectedId ? "bg-primary/20 text-primary" : "hover:bg-white/10")
            }
          >
            <span className="block text-xs text-foreground/60">{localDateTime(v.created_at)}</span>
            <span className="block truncate text-sm font-medium">{plainTitle(v.title) || "Untitled"}</span>
          </button>
        </li>
      ))}
    </ul>
  );
}
