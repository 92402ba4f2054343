import { useState } from "react";
import { toast } from "sonner";
import type { ImportFormat, ImportReport } from "../services/host";
import { showImportCancelled } from "../shell";
import { importDropped } from "./droppedImport";
import { failureText } from "./reportText";
import { runImport, type ImportOutcome } from "./runImport";

export type ImporterStep =
  | { at: "closed" }
  | { at: "choosing" }
  /** Exports dropped on the window, waiting for the user's yes. */
  | { at: "dropped"; paths: string[] }
  /** The host's dialog, then the import with its progress toast. */
  | { at: "running" }
  | { at: "report"; report: ImportReport }
  | { at: "failed"; message: string };

export interface Importer {
  step: ImporterStep;
  open(): void;
  /** Asks whether to import what was dropped. */
  offer(paths: string[]): void;
  start(kind: "file" | "folder", format: ImportFormat): Promise<void>;
  importPaths(paths: readonly string[]): Promise<void>;
  close(): void;
}

export function useImporter(): Importer {
  const [step, setStep] = useState<ImporterStep>({ at: "closed" });

  const unlessRunning = (next: ImporterStep) => {
    if (step.at === "running") toast("An import is running; its progress is at the bottom right");
    else setStep(next);
  };

  const run = async (importing: () => Promise<ImportOutcome>) => {
    // The choice closes so the host's dialog, and then the toast, are what show.
    setStep({ at: "running" });
    const outcome = await importing();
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

  return {
    step,
    open: () => unlessRunning({ at: "choosing" }),
    offer: (paths) => unlessRunning({ at: "dropped", paths }),
    start: (kind, format) => run(() => runImport(kind, format)),
    importPaths: (paths) => run(() => importDropped(paths)),
    close: () => setStep({ at: "closed" }),
  };
}
