import { useId, useState } from "react";
import { toast } from "sonner";
import { copyText } from "../services/clipboard";
import type { ImportReport } from "../services/host";
import { dangerButton, Modal, primaryButton, secondaryButton } from "../shell";
import { importSummary, lossLine, reportText } from "./reportText";
import { trashImported } from "./trashImported";

interface ImportReportDialogProps {
  report: ImportReport;
  onClose(): void;
}

/** What an import stored and what each note could not bring along. */
export function ImportReportDialog({ report, onClose }: ImportReportDialogProps) {
  const lossesHeading = useId();
  const [trashing, setTrashing] = useState(false);

  const copy = async () => {
    if (await copyText(reportText(report))) toast.success("Report copied");
    else toast.error("The report could not be copied");
  };
  const trash = async () => {
    setTrashing(true);
    const moved = await trashImported(report.noteIds);
    setTrashing(false);
    if (moved) onClose();
  };

  return (
    <Modal label="Import report" testId="import-report" onClose={onClose} className="flex max-h-[80vh] w-[560px] flex-col">
      <h2 className="mb-2 text-base font-semibold">Import finished</h2>
      <p data-testid="import-summary" className="text-sm leading-relaxed">
        {importSummary(report)}
      </p>
      {report.remarks.map((remark, i) => (
        <p key={i} data-testid="import-remark" className="mt-1 text-sm leading-relaxed text-foreground/70">
          {remark}
        </p>
      ))}
      {report.losses.length > 0 ? (
        <section className="mt-4 flex min-h-0 flex-1 flex-col">
          <h3 id={lossesHeading} className="mb-2 text-sm font-medium">
            What was left out
          </h3>
          <ul aria-labelledby={lossesHeading} data-testid="import-losses" className="min-h-0 flex-1 overflow-y-auto rounded-lg bg-black/20 px-3 py-2 text-sm">
            {report.losses.map((loss, i) => (
              <li key={i} className="py-0.5 break-words">
                {lossLine(loss)}
              </li>
            ))}
          </ul>
        </section>
      ) : (
        <p className="mt-4 text-sm text-foreground/70">Nothing was left out.</p>
      )}
      <div className="mt-5 flex flex-wrap justify-end gap-2">
        <button type="button" className={secondaryButton} data-testid="import-copy" onClick={() => void copy()}>
          Copy report
        </button>
        {report.noteIds.length > 0 && (
          <button type="button" className={dangerButton} data-testid="import-trash" disabled={trashing} onClick={() => void trash()}>
            Move the imported notes to the trash
          </button>
        )}
        <button type="button" className={primaryButton} data-testid="import-report-close" onClick={onClose}>
          Close
        </button>
      </div>
    </Modal>
  );
}
