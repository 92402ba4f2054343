// A task made from text selected in a note: first column over all boards, position 0.
import { dataClient, isUuid } from "../data";
import { insertTask } from "./taskStore";
import { LIMITS } from "./taskFields";

export type SelectionOutcome = "blank" | "no-column" | "failed" | "created";

export async function createTaskFromSelection(selected: string, noteId: string | null): Promise<SelectionOutcome> {
  const text = selected.trim();
  if (!text) return "blank";
  const { data, error } = await dataClient.from("kanban_columns").select("id").order("position", { ascending: true }).limit(1).maybeSingle();
  if (error) return "failed";
  if (!data) return "no-column";
  const made = await insertTask({ text: text.slice(0, LIMITS.text), column_id: data.id, completed: false, position: 0, linked_note_id: isUuid(noteId) ? noteId : null });
  return made.error ? "failed" : "created";
}
