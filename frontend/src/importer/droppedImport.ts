// Exports dropped on the window: each path is imported in turn, and what was
// stored is reported as one import.
import type { ImportReport } from "../services/host";
import { failureText, joined } from "./reportText";
import { runPathImport, type ImportOutcome } from "./runImport";

/** "Trip.enex" for "/home/u/Trip.enex". */
export const baseName = (path: string): string => path.replace(/\/+$/, "").split("/").pop() || path;

/** Several reports as one: counts added, notes and remarks kept in order. */
export function mergedReport(reports: readonly ImportReport[]): ImportReport {
  const sources = [...new Set(reports.map((r) => r.source))];
  return {
    source: joined(sources),
    notes: reports.reduce((n, r) => n + r.notes, 0),
    folders: reports.reduce((n, r) => n + r.folders, 0),
    attachments: reports.reduce((n, r) => n + r.attachments, 0),
    reminders: reports.reduce((n, r) => n + r.reminders, 0),
    noteIds: reports.flatMap((r) => r.noteIds),
    losses: reports.flatMap((r) => r.losses),
    remarks: [...new Set(reports.flatMap((r) => r.remarks))],
  };
}

const were = (names: readonly string[]) => `${joined(names)} ${names.length === 1 ? "was" : "were"}`;

/** Why the paths in `rest`, from the one that stopped on, were not imported: a sentence of the report. */
function notImported(outcome: Exclude<ImportOutcome, { kind: "stored" }>, rest: readonly string[]): string {
  const names = rest.map(baseName);
  if (outcome.kind !== "failed") return `The import was cancelled: ${were(names)} not imported`;
  const [stopped, ...untried] = names;
  // The host's reason mostly starts with the file's name already.
  const reason = failureText(outcome.message).replace(`${stopped}: `, "");
  const first = `${stopped} was not imported: ${reason.charAt(0).toLowerCase()}${reason.slice(1)}`;
  return untried.length > 0 ? `${first}; ${were(untried)} not tried` : first;
}

/**
 * Imports `paths` one after another, the format told from each one's content.
 * It stops at the first that is not stored: when none was, that outcome is
 * the answer; otherwise the report of those stored says what was not.
 */
export async function importDropped(paths: readonly string[]): Promise<ImportOutcome> {
  const stored: ImportReport[] = [];
  for (const [index, path] of paths.entries()) {
    const outcome = await runPathImport(path, "");
    if (outcome.kind === "stored") {
      stored.push(outcome.report);
      continue;
    }
    if (stored.length === 0) return outcome;
    const report = mergedReport(stored);
    return { kind: "stored", report: { ...report, remarks: [...report.remarks, notImported(outcome, paths.slice(index))] } };
  }
  return { kind: "stored", report: mergedReport(stored) };
}
