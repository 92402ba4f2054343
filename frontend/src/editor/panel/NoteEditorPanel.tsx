import { useImperativeHandle, useRef, type Ref } from "react";
import type { NoteRow } from "../../data";
import type { EditorHandle, NoteSummary } from "../types";
import type { OutsideChange } from "./draftStore";
import type { NoteDraft } from "./noteDraft";
import { PanelBody } from "./PanelBody";
import { PanelDialog } from "./PanelDialog";
import type { PendingLink } from "./pendingLink";
import { useNoteDraft } from "./useNoteDraft";

export interface NoteEditorPanelHandle {
  /** The autosave step, now. */
  triggerSave(): void;
  /** The close step: may save, may refuse. */
  closePanel(): void;
  getNoteData(): { title: string; content: string; pinned: boolean };
  insertNoteLink(id: string, title: string): void;
  /** The note as stored after a change elsewhere: shown at once, or kept beside unsaved typing. */
  takeOutsideChange(note: NoteRow): OutsideChange;
}

export interface NoteEditorPanelProps {
  /** null, or an id starting with "temp-": a note not stored yet. */
  note: NoteRow | null;
  onClose(): void;
  onSave(note: NoteDraft, keepOpen: boolean): void;
  onToggleSplitView(): void;
  isSplitView: boolean;
  isActive: boolean;
  /** The notes a link may point to. */
  notes: readonly NoteSummary[];
  /** Every tag in use, which the tag field completes from; none by default. */
  tagsInUse?: readonly string[];
  onRequestLinkMode(selectedText: string): void;
  pendingLink: PendingLink | null;
  onLinkInserted(): void;
  /** Outside split view the panel is a dialog over the dashboard. */
  asDialog?: boolean;
  ref?: Ref<NoteEditorPanelHandle> | undefined;
}

const NO_TAGS_IN_USE: readonly string[] = [];

export function NoteEditorPanel({ note, onClose, onSave, asDialog = false, tagsInUse = NO_TAGS_IN_USE, ref, ...rest }: NoteEditorPanelProps) {
  const { store, draft } = useNoteDraft(note, { onSave, onClose });
  const editor = useRef<EditorHandle>(null);

  useImperativeHandle(
    ref,
    () => ({
      triggerSave: () => void store.saveNow(),
      closePanel: store.close,
      getNoteData: () => {
        store.flush();
        const { title, content, pinned } = store.getSnapshot().fields;
        return { title, content, pinned };
      },
      insertNoteLink: (id, title) => editor.current?.insertNoteLink(id, title),
      takeOutsideChange: (stored) => store.takeOutside(stored),
    }),
    [store],
  );

  const body = <PanelBody store={store} draft={draft} editor={editor} inDialog={asDialog} tagsInUse={tagsInUse} {...rest} />;
  return asDialog ? <PanelDialog onDismiss={store.close}>{body}</PanelDialog> : body;
}
