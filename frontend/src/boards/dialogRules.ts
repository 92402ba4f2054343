// What closing the task dialog writes: nothing when nothing changed, the title first when it did.
import type { Card, TaskChanges } from "./card";
import { checklistText, labelsText, type ChecklistItem, type Label } from "./taskFields";

export interface DialogDraft {
  title: string;
  description: string;
  dueDate: string;
  checklist: readonly ChecklistItem[];
  labels: readonly Label[];
}

export const draftFromCard = (card: Card, items: ChecklistItem[], labels: Label[]): DialogDraft => ({
  title: card.text,
  description: card.description ?? "",
  dueDate: card.dueDate ?? "",
  checklist: items,
  labels,
});

/** The updates to send in order; empty when the title is blank or nothing differs. */
export function closingWrites(card: Card, draft: DialogDraft): TaskChanges[] {
  const title = draft.title.trim();
  if (title === "") return [];
  const fields = {
    description: draft.description.trim() || null,
    due_date: draft.dueDate || null,
    checklist: checklistText(draft.checklist),
    labels: labelsText(draft.labels),
  };
  const titleChanged = title !== card.text;
  const same =
    fields.description === card.description &&
    fields.due_date === card.dueDate &&
    fields.checklist === (card.checklist || null) &&
    fields.labels === (card.labels || null);
  if (!titleChanged && same) return [];
  return titleChanged ? [{ text: title }, fields] : [fields];
}
