import { X } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import type { TaskRow } from "../data";
import { Modal } from "../shell";
import { useBoardUi } from "./boardContext";
import { cardFromRow } from "./card";
import { CardChips } from "./CardChips";
import { deleteTaskRow, selectArchived, updateTaskRow } from "./taskStore";

/** The archived cards of every board, newest first. */
export function ArchivedTasksDialog({ onClose }: { onClose(): void }) {
  const { tasks } = useBoardUi();
  const [rows, setRows] = useState<TaskRow[] | null>(null);
  // Every restore or delete, finished or not: closing right after one still reloads once it is stored.
  const writes = useRef<Promise<boolean>[]>([]);
  useEffect(() => void selectArchived().then(({ data }) => setRows(data ?? [])), []);
  const act = (id: string, write: () => PromiseLike<{ error: unknown }>) => {
    setRows((list) => list?.filter((r) => r.id !== id) ?? null);
    writes.current.push(Promise.resolve(write()).then(({ error }) => !error));
  };
  const close = () => {
    onClose();
    void Promise.all(writes.current).then((stored) => {
      if (stored.some(Boolean)) void tasks.fetchTasks();
    });
  };
  return (
    <Modal label="Archived tasks" onClose={close} testId="archived-tasks" className="flex max-h-[80vh] w-[520px] flex-col">
      <header className="mb-3 flex items-center justify-between">
        <h2 className="text-lg font-semibold">
          Archived tasks{rows && rows.length > 0 && ` · ${rows.length}`}
        </h2>
        <button type="button" aria-label="Close" title="Close" data-testid="archived-close" onClick={close} className="rounded-md p-1.5 text-white/60 hover:bg-white/10 hover:text-white focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary">
          <X className="size-5" aria-hidden />
        </button>
      </header>
      <ul className="min-h-0 flex-1 space-y-2 overflow-y-auto">
        {rows?.length === 0 && <li className="py-6 text-center text-sm text-white/50">No archived tasks</li>}
        {rows?.map((row) => (
          <li key={row.id} data-testid="archived-row" className="rounded-lg border border-white/10 bg-black/20 p-3">
            <p className="font-medium">{row.text}</p>
            {row.description && <p className="line-clamp-2 text-xs text-white/50">{row.description}</p>}
            <CardChips card={cardFromRow(row)} today={null} />
            <div className="mt-2 flex items-center gap-2 text-xs">
              <span className="text-white/40">Created {new Date(row.created_at).toLocaleDateString()}</span>
              <button type="button" data-testid="archived-restore" onClick={() => act(row.id, () => updateTaskRow(row.id, { is_archived: false, completed: false }))} className="ml-auto rounded-md bg-white/10 px-2 py-1 hover:bg-white/15">
                Restore to board
              </button>
              <button type="button" data-testid="archived-delete" onClick={() => act(row.id, () => deleteTaskRow(row.id))} className="rounded-md px-2 py-1 text-red-400 hover:bg-red-500/10">
                Delete forever
              </button>
            </div>
          </li>
        ))}
      </ul>
    </Modal>
  );
}
