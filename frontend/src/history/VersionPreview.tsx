import type { NoteVersionRow } from "../data";
import { primaryButton } from "../shell";

interface VersionPreviewProps {
  version: NoteVersionRow | null;
  restoring: boolean;
  onRestore(): void;
}

/** The stored content as text: markup is shown, never rendered. */
export function VersionPreview({ version, restoring, onRestore }: VersionPreviewProps) {
  if (!version) {
    return <p className="m-auto text-sm text-foreground/50">Select a version to preview</p>;
  }
  return (
    <div className="flex min-h-0 flex-1 flex-col gap-3">
      <pre data-testid="history-preview" className="min-h-0 flex-1 overflow-auto rounded-lg bg-black/30 p-3 font-sans text-sm whitespace-pre-wrap break-words">
        {version.content}
      </pre>
      <div className="flex justify-end">
        <button type="button" data-testid="history-restore" className={primaryButton} disabled={restoring} onClick={onRestore}>
          Restore this version
        </button>
      </div>
    </div>
  );
}
