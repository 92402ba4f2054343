// Pure helpers for moving and deleting several notes at once.
import type { ListedNote } from "./noteRecords";

/** The notes a bulk delete may touch: protected ones are left out (and counted), never asked about. */
export function skipProtected(notes: readonly ListedNote[]): { kept: ListedNote[]; skipped: number } {
  const kept = notes.filter((n) => !n.is_protected);
  return { kept, skipped: notes.length - kept.length };
}

/** The notes a drag moves: the whole selection when the dragged note is in it, else that note. */
export const movedIds = (dragged: string, selection: ReadonlySet<string>): string[] => (selection.has(dragged) ? [...selection] : [dragged]);

export const moveQuestion = (count: number, folderName: string): string =>
  `Move ${count} selected note${count === 1 ? "" : "s"} to project "${folderName}"?`;

export const withFolder = (notes: readonly ListedNote[], ids: readonly string[], folderId: string | null): ListedNote[] => {
  const moving = new Set(ids);
  return notes.map((n) => (moving.has(n.id) ? { ...n, folder_id: folderId } : n));
};
