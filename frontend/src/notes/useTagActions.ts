// Renaming and deleting a tag on every note. The lists and the open editors
// change at once, the store is written after, and each is one entry in the
// history that undo takes back.
import { useCallback, useLayoutEffect, useRef } from "react";
import toast from "react-hot-toast";
import type { ActionHistoryValue } from "../services/history";
import { confirmAction } from "../shell";
import type { ListedNote } from "./noteRecords";
import { writeTags, type TagsChange } from "./noteWrites";
import { planDelete, planRename, withTags, type TagEdit } from "./tagEdits";
import type { Panes } from "./usePanes";

interface Deps {
  allNotes: ListedNote[];
  setAllNotes: React.Dispatch<React.SetStateAction<ListedNote[]>>;
  panes: Panes;
  history: Pick<ActionHistoryValue, "addAction">;
  /** The names of every tag in use. */
  inUse: readonly string[];
  onRenamed(from: string, to: string): void;
  onRemoved(name: string): void;
}

interface Steps {
  undone: string;
  redone: string;
  /** What the filter does besides the writes. */
  onUndo?: () => void;
  onRedo(): void;
}

const notesCount = (n: number) => (n === 1 ? "1 note" : `${n} notes`);

export function useTagActions(deps: Deps) {
  const live = useRef(deps);
  useLayoutEffect(() => {
    live.current = deps;
  });

  /** Shows the tags on screen, then stores them. */
  const apply = useCallback(async (changes: TagsChange[]): Promise<boolean> => {
    const { setAllNotes, panes } = live.current;
    setAllNotes((list) => withTags(list, changes));
    for (const pane of [panes.main, panes.right]) {
      const [open] = pane?.note ? withTags([pane.note], changes) : [];
      if (open && open !== pane?.note) panes.dispatch({ type: "note-changed", note: open });
    }
    const outcome = await writeTags(changes);
    if (outcome === "queued") toast.error("Tags saved (local only)");
    return outcome === "stored";
  }, []);

  const record = useCallback(
    (type: string, description: string, edit: TagEdit, steps: Steps) => {
      live.current.history.addAction({
        type,
        description,
        data: edit,
        undo: async () => {
          steps.onUndo?.();
          await apply(edit.before);
          toast.success(steps.undone);
        },
        redo: async () => {
          steps.onRedo();
          await apply(edit.after);
          toast.success(steps.redone);
        },
      });
    },
    [apply],
  );

  /** Resolves true once renamed; a refused name says why in a toast. */
  const renameTag = useCallback(
    async (from: string, typed: string): Promise<boolean> => {
      const { allNotes, inUse, onRenamed } = live.current;
      const plan = planRename(allNotes, inUse, from, typed);
      if ("error" in plan) {
        toast.error(plan.error);
        return false;
      }
      if (plan.to === from) return true;
      const to = plan.to;
      record("RENAME_TAG", `Renamed tag: ${from} → ${to}`, plan.edit, {
        undone: "Tag rename undone",
        redone: "Tag rename redone",
        onUndo: () => live.current.onRenamed(to, from),
        onRedo: () => live.current.onRenamed(from, to),
      });
      onRenamed(from, to);
      await apply(plan.edit.after);
      toast.success(`Renamed tag "${from}" to "${plan.to}" on ${notesCount(plan.edit.after.length)}`);
      return true;
    },
    [apply, record],
  );

  const deleteTag = useCallback(
    async (name: string): Promise<boolean> => {
      const edit = planDelete(live.current.allNotes, name);
      const sure = await confirmAction(`Remove the tag "${name}" from ${notesCount(edit.after.length)}? The notes stay.`, {
        title: "Delete Tag",
        confirmLabel: "Delete",
        danger: true,
      });
      if (!sure) return false;
      record("DELETE_TAG", `Deleted tag: ${name}`, edit, {
        undone: "Tag deletion undone",
        redone: "Tag deletion redone",
        onRedo: () => live.current.onRemoved(name),
      });
      live.current.onRemoved(name);
      await apply(edit.after);
      toast.success(`Deleted tag "${name}"`);
      return true;
    },
    [apply, record],
  );

  return { renameTag, deleteTag };
}
