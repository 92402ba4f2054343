import { CircleAlert } from "lucide-react";
import { Modal, primaryButton, secondaryButton } from "../shell";

interface ImportFailedProps {
  message: string;
  onRetry(): void;
  onClose(): void;
}

/** The host's reason, which names the file and, where known, the note. */
export function ImportFailed({ message, onRetry, onClose }: ImportFailedProps) {
  return (
    <Modal label="Nothing was imported" testId="import-failed" onClose={onClose} className="w-[440px]">
      <h2 className="mb-3 text-base font-semibold">Nothing was imported</h2>
      <div className="flex items-start gap-3">
        <CircleAlert aria-hidden className="mt-0.5 size-5 shrink-0 text-red-400" />
        <div className="text-sm leading-relaxed">
          <p data-testid="import-failure" className="break-words">
            {message}
          </p>
          <p className="mt-2 text-foreground/70">Nothing was stored; the notes you had are as they were.</p>
        </div>
      </div>
      <div className="mt-5 flex justify-end gap-2">
        <button type="button" className={secondaryButton} data-testid="import-retry" onClick={onRetry}>
          Try again
        </button>
        <button type="button" className={primaryButton} data-testid="import-failed-close" onClick={onClose}>
          Close
        </button>
      </div>
    </Modal>
  );
}
