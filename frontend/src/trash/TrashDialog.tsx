import { X } from "lucide-react";
import { Modal, useUiEvent } from "../shell";
import { TrashEntryRow } from "./TrashEntryRow";
import { useTrash } from "./useTrash";

/** The notes in the trash, opened by "corvella:open-trash". */
export function TrashDialog() {
  const trash = useTrash();
  useUiEvent("corvella:open-trash", trash.show);
  if (!trash.open) return null;
  const { entries } = trash;
  return (
    <Modal label="Trash" testId="trash-dialog" onClose={trash.close} className="flex max-h-[80vh] w-[520px] flex-col">
      <div className="mb-4 flex items-center justify-between">
        <h2 className="text-base font-semibold">Trash</h2>
        <button type="button" aria-label="Close" data-testid="trash-close" onClick={trash.close} className="rounded-md p-1 text-foreground/60 hover:bg-white/10 hover:text-foreground focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary">
          <X size={18} aria-hidden />
        </button>
      </div>
      <div className="min-h-24 flex-1 overflow-y-auto">
        {entries === null ? null : entries.length === 0 ? (
          <p data-testid="trash-empty" className="py-8 text-center text-sm text-foreground/50">
            Trash is empty
          </p>
        ) : (
          <ul className="flex flex-col gap-2">
            {entries.map((entry) => (
              <TrashEntryRow key={entry.id} entry={entry} onRestore={() => trash.restore(entry.id)} onDeleteForever={() => trash.remove(entry.id)} />
            ))}
          </ul>
        )}
      </div>
      <p className="mt-4 border-t border-white/10 pt-3 text-xs text-foreground/50">Notes are deleted forever after 30 days in the trash.</p>
    </Modal>
  );
}
