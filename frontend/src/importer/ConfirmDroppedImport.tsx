import { Modal, primaryButton, secondaryButton } from "../shell";
import { baseName } from "./droppedImport";

interface ConfirmDroppedImportProps {
  paths: readonly string[];
  onImport(): void;
  onClose(): void;
}

/** "Import Trip.enex?": a drop imports nothing until the user says so. */
export function ConfirmDroppedImport({ paths, onImport, onClose }: ConfirmDroppedImportProps) {
  const names = paths.map(baseName);
  const title = names.length === 1 ? `Import ${names[0]}?` : `Import ${names.length} exports?`;
  return (
    <Modal label={title} description="The dropped export comes in as new notes" testId="import-dropped" onClose={onClose} className="w-[440px]">
      <h2 className="mb-2 break-words text-base font-semibold">{title}</h2>
      {names.length > 1 && (
        <ul aria-label="Dropped exports" className="mb-3 max-h-40 list-disc overflow-y-auto pl-5 text-sm text-foreground/80">
          {names.map((name, index) => (
            <li key={`${index}-${name}`} className="break-words">
              {name}
            </li>
          ))}
        </ul>
      )}
      <p className="mb-5 text-sm leading-relaxed text-foreground/70">
        Everything in {names.length === 1 ? "it" : "them"} comes in as new notes, the source told from the content; nothing already here changes.
      </p>
      <div className="flex justify-end gap-2">
        <button type="button" className={secondaryButton} data-testid="import-dropped-cancel" onClick={onClose}>
          Cancel
        </button>
        <button type="button" className={primaryButton} data-testid="import-dropped-confirm" onClick={onImport}>
          Import
        </button>
      </div>
    </Modal>
  );
}
