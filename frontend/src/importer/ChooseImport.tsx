import { useId, useState } from "react";
import type { ImportFormat } from "../services/host";
import { Modal, primaryButton, secondaryButton } from "../shell";

type ImportKind = "file" | "folder";

/** Each source, and what it comes as when it comes as one thing only. */
const SOURCES: ReadonlyArray<{ value: ImportFormat; label: string; only?: { kind: ImportKind; hint: string } }> = [
  { value: "", label: "Detect from the content" },
  { value: "enex", label: "Evernote" },
  { value: "vault", label: "Markdown vault", only: { kind: "folder", hint: "A Markdown vault is a folder: choose the vault's folder." } },
  { value: "notion", label: "Notion export (.zip)", only: { kind: "file", hint: "A Notion export is a .zip file: choose the file as Notion saved it." } },
  { value: "keep", label: "Google Keep", only: { kind: "folder", hint: "Google Keep comes as a folder: choose the Keep folder of the Takeout." } },
];

interface ChooseImportProps {
  onChoose(kind: ImportKind, format: ImportFormat): void;
  onClose(): void;
}

/** A file or a folder, and which app it came from. */
export function ChooseImport({ onChoose, onClose }: ChooseImportProps) {
  const [format, setFormat] = useState<ImportFormat>("");
  const hint = useId();
  const only = SOURCES.find((source) => source.value === format)?.only;
  const allowed = (kind: ImportKind) => !only || only.kind === kind;
  return (
    <Modal label="Import notes" description="Choose an export file or folder to bring in as new notes" testId="import-choose" onClose={onClose} className="w-[440px]">
      <h2 className="mb-2 text-base font-semibold">Import notes</h2>
      <p className="mb-4 text-sm leading-relaxed text-foreground/70">
        An Evernote export (.enex) or a folder of them, a Markdown vault, a Notion export (.zip), or the Keep folder of a Google Takeout. Everything comes in as new notes; nothing already here changes.
      </p>
      <label className="mb-5 flex items-center justify-between gap-3 text-sm text-foreground/80">
        Source
        <select
          className="h-9 rounded-lg border border-white/15 bg-black/30 px-2 text-sm text-foreground focus:outline-none focus:ring-2 focus:ring-primary/70"
          value={format}
          data-testid="import-source"
          onChange={(event) => setFormat(event.target.value as ImportFormat)}
        >
          {SOURCES.map(({ value, label }) => (
            <option key={value} value={value}>
              {label}
            </option>
          ))}
        </select>
      </label>
      {only && (
        <p id={hint} className="-mt-3 mb-4 text-xs text-foreground/60">
          {only.hint}
        </p>
      )}
      <div className="flex justify-end gap-2">
        <button type="button" className={secondaryButton} data-testid="import-cancel" onClick={onClose}>
          Cancel
        </button>
        <button
          type="button"
          className={secondaryButton}
          data-testid="import-file"
          disabled={!allowed("file")}
          aria-describedby={allowed("file") ? undefined : hint}
          onClick={() => onChoose("file", format)}
        >
          A file…
        </button>
        <button
          type="button"
          className={primaryButton}
          data-testid="import-folder"
          disabled={!allowed("folder")}
          aria-describedby={allowed("folder") ? undefined : hint}
          onClick={() => onChoose("folder", format)}
        >
          A folder…
        </button>
      </div>
    </Modal>
  );
}
