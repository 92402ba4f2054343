import { useState } from "react";
import { toast } from "sonner";
import type { ImportFormat, ImportReport } from "../services/host";
import { showImportCancelled } from "../shell";
import { failureText } from "./reportText";
import { runImport } from "./runImport";

export type ImporterStep =
  | { at: "closed" }
  | { at: "choosing" }
  /** The host's dialog, then the import with its progress toast. */
  | { at: "running" }
  | { at: "report"; report: ImportReport }
  | { at: "failed"; message: string };

export interface Importer {
  step: ImporterStep;
  open(): void;
  start(kind: "file" | "folder", format: ImportFormat): Promise<void>;
  close(): void;
}

export function useImporter(): Importer {
  const [step, setStep] = useState<ImporterStep>({ at: "closed" });

  const open = () => {
    if (step.at === "running") toast("An import is running; its progress is at the bottom right");
    else setStep({ at: "choosing" });
  };

  const start = async (kind: "file" | "folder", format: ImportFormat) => {
    // The choice closes so the host's dialog, and then the toast, are what show.
    setStep({ at: "running" });
    const outcome = await runImport(kind, format);
    switch (outcome.kind) {
      case "stored":
        return setStep({ at: "report", report: outcome.report });
      case "dismissed":
        return setStep({ at: "closed" });
      case "cancelled":
        showImportCancelled();
        return setStep({ at: "closed" });
      case "failed":
        return setStep({ at: "failed", message: failureText(outcome.message) });
    }
  };

  return { step, open, start, close: () => setStep({ at: "closed" }) };
}
