import type { NoteRow } from "../data";
import { passwordMatches } from "./passwordHashing";
import { promptPassword } from "./promptPassword";

export const deletePromptText = (title: string): string => `"${title || "Untitled"}" is protected. Enter password to delete:`;

/**
 * Asks for a protected note's password before it is deleted; unprotected
 * notes pass at once. A cancelled or wrong answer refuses.
 */
export async function mayDelete(note: Pick<NoteRow, "is_protected" | "password">, title: string): Promise<boolean> {
  if (!note.is_protected) return true;
  const answer = await promptPassword(deletePromptText(title), { title: "Protected Note", confirmLabel: "Delete" });
  if (answer === null) return false;
  return passwordMatches(answer, note.password ?? "");
}
