import { useState } from "react";
import type { Card } from "./card";
import { closingWrites, type DialogDraft } from "./dialogRules";
import { parseChecklist, parseLabels } from "./taskFields";
import type { TasksState } from "./useTasks";

/** The dialog's pending edits, and the save that closing runs. */
export function useTaskDraft(card: Card, tasks: TasksState) {
  const [draft, setDraft] = useState<DialogDraft>(() => ({
    title: card.text,
    description: card.description ?? "",
    dueDate: card.dueDate ?? "",
    checklist: parseChecklist(card.checklist),
    labels: parseLabels(card.labels),
  }));
  const edit = (changes: Partial<DialogDraft>) => setDraft((d) => ({ ...d, ...changes }));
  const save = async () => {
    for (const changes of closingWrites(card, draft)) if (!(await tasks.updateTask(card.id, changes))) return;
  };
  return { draft, edit, save };
}
