import { X } from "lucide-react";
import { useState } from "react";
import { plainTitle } from "../services/markup";
import { Modal, useUiEvent, type UiEvents } from "../shell";
import { useVersionHistory } from "./useVersionHistory";
import { VersionList } from "./VersionList";
import { VersionPreview } from "./VersionPreview";

type OpenNote = UiEvents["corvella:show-history"];

/** The open note's saved versions; the dashboard sends "corvella:show-history" when a note is open. */
export function HistoryDialog() {
  const [note, setNote] = useState<OpenNote | null>(null);
  useUiEvent("corvella:show-history", setNote);
  if (!note) return null;
  return <HistoryPanel key={note.noteId} note={note} onClose={() => setNote(null)} />;
}

function HistoryPanel({ note, onClose }: { note: OpenNote; onClose(): void }) {
  const history = useVersionHistory(note.noteId, onClose);
  // Titles are stored as markup; the heading shows their text.
  const title = plainTitle(note.title);
  const heading = title ? `History: ${title}` : "History";
  return (
    <Modal label={heading} testId="history-dialog" onClose={onClose} className="flex h-[70vh] w-[820px] max-w-[95vw] flex-col">
      <div className="mb-4 flex items-center justify-between gap-3">
        <h2 data-testid="history-title" className="truncate text-base font-semibold">
          {heading}
        </h2>
        <button type="button" aria-label="Close" data-testid="history-close" onClick={onClose} className="rounded-md p-1 text-foreground/60 hover:bg-white/10 hover:text-foreground focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary">
          <X size={18} aria-hidden />
        </button>
      </div>
      <div className="flex min-h-0 flex-1 gap-4">
        <div className="w-64 shrink-0 overflow-y-auto rounded-lg border border-white/10">
          <VersionList versions={history.versions} selectedId={history.selectedId} onSelect={history.setSelectedId} />
        </div>
        <div className="flex min-w-0 flex-1 flex-col">
          <VersionPreview version={history.selected} restoring={history.restoring} onRestore={() => void history.restore()} />
        </div>
      </div>
    </Modal>
  );
}
