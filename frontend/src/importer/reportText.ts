// What an import report says, in sentences: the dialog draws these and
// "Copy report" puts the same words on the clipboard.
import type { ImportReport } from "../services/host";

const count = (n: number, one: string, many: string) => `${n.toLocaleString("en-US")} ${n === 1 ? one : many}`;

/** "a, b and c". */
export function joined(parts: readonly string[]): string {
  if (parts.length <= 1) return parts.join("");
  return `${parts.slice(0, -1).join(", ")} and ${parts.at(-1)}`;
}

/** "Imported 120 notes, 3 folders, 40 attachments and 2 reminders from Evernote". */
export function importSummary(report: ImportReport): string {
  if (report.notes === 0) return `No notes were found in the ${report.source} export`;
  const parts = [count(report.notes, "note", "notes")];
  if (report.folders > 0) parts.push(count(report.folders, "folder", "folders"));
  if (report.attachments > 0) parts.push(count(report.attachments, "attachment", "attachments"));
  if (report.reminders > 0) parts.push(count(report.reminders, "reminder", "reminders"));
  return `Imported ${joined(parts)} from ${report.source}`;
}

/** "Trip plans: an encrypted section". */
export const lossLine = ({ note, what }: ImportReport["losses"][number]): string => `${note.trim() || "Untitled"}: ${what}`;

/** The whole report as plain text. */
export function reportText(report: ImportReport): string {
  const lines = [`${importSummary(report)}.`, ...report.remarks];
  if (report.losses.length > 0) lines.push("", "What was left out:", ...report.losses.map((loss) => `- ${lossLine(loss)}`));
  else lines.push("", "Nothing was left out.");
  return `${lines.join("\n")}\n`;
}

/**
 * The host's error in the words the dialog shows: without the "import: "
 * prefix every message has, starting with a capital.
 */
export function failureText(message: string): string {
  const text = message.replace(/^import: /, "").trim() || "the export could not be read";
  return text.charAt(0).toUpperCase() + text.slice(1);
}
