import { useCallback, useLayoutEffect, useRef, useState } from "react";
import toast from "react-hot-toast";
import { isUuid, type ColumnRow } from "../data";
import { applyChanges, byPosition, cardFromRow, type Card, type TaskChanges } from "./card";
import { firstColumn, isDoneNamed } from "./columnRules";
import type { MoveQueue } from "./moveQueue";
import { planDrop, positionChange, resolveTaskChanges, type Drop } from "./taskMoves";
import { taskChangeError } from "./taskFields";
import { deleteTaskRow, insertTask, selectTasks, updateTaskRow, writeTaskChanges } from "./taskStore";

/** The cards of the current board's columns, and every change to them. */
export function useCards(columns: readonly ColumnRow[], queue: () => MoveQueue) {
  const [cards, setCards] = useState<Card[]>([]);
  const latest = useRef(cards);
  useLayoutEffect(() => {
    latest.current = cards;
  });

  const asked = useRef("");
  const fetchTasks = useCallback(async (columnIds: readonly string[]) => {
    const key = columnIds.join(",");
    asked.current = key;
    if (columnIds.length === 0) return setCards([]);
    const { data, error } = await selectTasks(columnIds);
    // A later fetch (another board's columns) wins over this slower answer.
    if (asked.current !== key) return;
    if (error) return console.error("Error fetching tasks:", error.message);
    setCards((data ?? []).map(cardFromRow).sort(byPosition));
  }, []);
  const refetch = () => fetchTasks(columns.map((c) => c.id));

  const createTask = async (text: string, columnId?: string) => {
    const trimmed = text.trim();
    if (!trimmed) return;
    const column = columns.find((c) => c.id === columnId) ?? firstColumn(columns);
    if (!column) return void toast.error("Cannot add task: No columns exist");
    const position = latest.current.filter((c) => c.columnId === column.id).length;
    if (taskChangeError({ text: trimmed })) return void toast.error("Error creating task");
    const { data, error } = await insertTask({ text: trimmed, completed: isDoneNamed(column), position, column_id: column.id });
    if (error || !data) return void toast.error("Error creating task");
    setCards((list) => [...list, cardFromRow(data)]);
    toast.success("Task successfully added");
  };

  const updateTask = async (id: string, requested: TaskChanges): Promise<boolean> => {
    const card = latest.current.find((c) => c.id === id);
    const changes = card ? resolveTaskChanges(card, requested, columns) : requested;
    if (taskChangeError(changes)) {
      toast.error("Error updating task");
      return false;
    }
    const { error } = await updateTaskRow(id, changes);
    if (error) {
      toast.error("Error updating task");
      return false;
    }
    setCards((list) => (changes.is_archived ? list.filter((c) => c.id !== id) : list.map((c) => (c.id === id ? applyChanges(c, changes) : c))));
    return true;
  };

  const toggleTaskCompletion = (id: string) => {
    const card = latest.current.find((c) => c.id === id);
    return card ? updateTask(id, { completed: !card.isCompleted }) : Promise.resolve(false);
  };

  const deleteTask = async (id: string): Promise<boolean> => {
    const { error } = await deleteTaskRow(id);
    if (error) {
      toast.error("Error deleting task");
      return false;
    }
    setCards((list) => list.filter((c) => c.id !== id));
    toast.success("Task deleted");
    return true;
  };

  /** Shows the new list at once, then writes the target column's order as one batch. */
  const updateTaskPositions = async (ids: readonly string[], next: Card[], targetColumn?: string): Promise<boolean> => {
    if (ids.length === 0 || !ids.every(isUuid)) {
      toast.error("Error validating task positions");
      return false;
    }
    const before = latest.current;
    setCards(next);
    const target = columns.find((c) => c.id === targetColumn);
    const writes = ids.map((id, i) => ({ id, changes: positionChange(before.find((c) => c.id === id), i, target, columns) }));
    const ok = await queue().run(() => writeTaskChanges(writes));
    if (ok) {
      const at = new Map(writes.map((w) => [w.id, w.changes]));
      setCards((list) => list.map((c) => (at.has(c.id) ? applyChanges(c, at.get(c.id)!) : c)));
      return true;
    }
    await refetch();
    toast.error("Error updating task positions");
    return false;
  };

  const moveCard = (drop: Drop) => {
    const plan = planDrop(latest.current, drop);
    if (plan) void updateTaskPositions(plan.ids, plan.cards, drop.toColumn);
  };

  /** Every completed card of the column, also those the filter hides, one after the other. */
  const archiveCompleted = async (columnId: string) => {
    for (const card of latest.current.filter((c) => c.columnId === columnId && c.isCompleted)) await updateTask(card.id, { is_archived: true });
  };

  return {
    cards,
    fetchTasks: refetch,
    createTask,
    updateTask,
    toggleTaskCompletion,
    deleteTask,
    updateTaskPositions,
    moveCard,
    archiveCompleted,
    linkNoteToTask: (id: string, noteId: string) => updateTask(id, { linked_note_id: noteId }),
    unlinkNoteFromTask: (id: string) => updateTask(id, { linked_note_id: null }),
  };
}

export type CardsState = ReturnType<typeof useCards>;
