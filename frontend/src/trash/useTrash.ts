import { useRef, useState } from "react";
import { page } from "../shell";
import { deleteForever, loadTrash, restoreFromTrash, type TrashEntry } from "./trashStore";

/** The trash's list while open, and whether anything changed since opening. */
export function useTrash() {
  const [open, setOpen] = useState(false);
  const [entries, setEntries] = useState<TrashEntry[] | null>(null);
  const changed = useRef(false);

  const show = () => {
    changed.current = false;
    setEntries(null);
    setOpen(true);
    void loadTrash().then(setEntries);
  };
  const act = (id: string, write: (id: string) => Promise<void>) => {
    changed.current = true;
    setEntries((list) => list?.filter((e) => e.id !== id) ?? null);
    void write(id);
  };
  // Every view reads the store afresh after a change; otherwise the dialog just hides.
  const close = () => {
    setOpen(false);
    if (changed.current) page.reload();
  };
  return {
    open,
    entries,
    show,
    close,
    restore: (id: string) => act(id, restoreFromTrash),
    remove: (id: string) => act(id, deleteForever),
  };
}
