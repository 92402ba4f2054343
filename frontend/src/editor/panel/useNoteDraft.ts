import { useEffect, useLayoutEffect, useState, useSyncExternalStore } from "react";
import { toast } from "sonner";
import { newId, type NoteRow } from "../../data";
import { NoteDraftStore, type DraftHost } from "./draftStore";
import type { NoteDraft } from "./noteDraft";

interface DraftCallbacks {
  onSave(note: NoteDraft, keepOpen: boolean): void;
  onClose(): void;
}

function hostFrom({ onSave, onClose }: DraftCallbacks): DraftHost {
  return {
    onSave,
    onClose,
    onRefusedClose: (message) => toast.error(message),
    newId,
    now: () => new Date().toISOString(),
  };
}

/** The panel's draft store, fed with the host's latest note and callbacks. */
export function useNoteDraft(note: NoteRow | null, callbacks: DraftCallbacks) {
  const [store] = useState(() => new NoteDraftStore(note, hostFrom(callbacks)));
  const draft = useSyncExternalStore(store.subscribe, store.getSnapshot);

  useLayoutEffect(() => {
    store.setHost(hostFrom(callbacks));
  });
  // Before paint, so the editor never shows one note under another's title.
  useLayoutEffect(() => {
    store.load(note);
  }, [store, note]);
  useEffect(() => {
    store.start();
    return () => store.dispose();
  }, [store]);

  return { store, draft };
}
