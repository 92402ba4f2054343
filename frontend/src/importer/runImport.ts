// One import the page asked for, from the call to how it ended. Progress is
// the exchange toast's; what is left here is the host's answer.
import { App, isHostUnavailable, type ImportFormat, type ImportReport } from "../services/host";
import { importCancelsAsked } from "../shell";

export type ImportOutcome =
  | { kind: "stored"; report: ImportReport }
  /** The file or folder dialog was closed without a choice. */
  | { kind: "dismissed" }
  | { kind: "cancelled" }
  | { kind: "failed"; message: string };

async function settle(call: () => Promise<ImportReport | null>): Promise<ImportOutcome> {
  const cancelsBefore = importCancelsAsked();
  try {
    const report = await call();
    return report ? { kind: "stored", report } : { kind: "dismissed" };
  } catch (thrown) {
    // Cancel pressed during this call: whatever the host answers, it stored nothing.
    if (importCancelsAsked() > cancelsBefore) return { kind: "cancelled" };
    if (isHostUnavailable(thrown)) return { kind: "failed", message: "importing needs the Corvella window" };
    return { kind: "failed", message: thrown instanceof Error ? thrown.message : String(thrown) };
  }
}

export const runImport = (kind: "file" | "folder", format: ImportFormat) => settle(() => App.ImportNotesDialog(kind, format));

/** A path the window was handed, such as a dropped file. */
export const runPathImport = (path: string, format: ImportFormat) => settle(() => App.ImportNotesPath(path, format));
