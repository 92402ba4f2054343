import { useEffect, useRef, useState } from "react";
import type { NoteRow } from "../data";
import { NoteEditorPanel } from "../editor";
import { saveNoteElsewhere } from "../notes";
import { Modal, primaryButton } from "../shell";
import { useBoardUi } from "./boardContext";
import type { Card } from "./card";
import { ChecklistEditor } from "./ChecklistEditor";
import { DueDateField } from "./DueDateField";
import { LabelEditor } from "./LabelEditor";
import { LinkedNoteBlock } from "./LinkedNoteBlock";
import { TaskDialogHeader } from "./TaskDialogHeader";
import { useTaskDraft } from "./useTaskDraft";

const area = "w-full rounded-lg border border-white/10 bg-black/30 px-3 py-2 text-sm text-white placeholder:text-white/40 focus:outline-none focus:ring-2 focus:ring-primary";

/** A card's details; every way of closing saves first (a blank title saves nothing). */
export function TaskDialog({ card, onClose, onLink }: { card: Card; onClose(): void; onLink(): void }) {
  const { tasks } = useBoardUi();
  const { draft, edit, save } = useTaskDraft(card, tasks);
  const [viewing, setViewing] = useState<NoteRow | null>(null);
  const [noteVersion, setNoteVersion] = useState(0);
  // The linked note as the editor opened or last saved it: the next save starts from its stamp.
  const savedFrom = useRef<NoteRow | null>(null);
  const view = (note: NoteRow) => {
    savedFrom.current = note;
    setViewing(note);
  };
  const close = () => void save().then(onClose);
  const title = useRef<HTMLTextAreaElement>(null);
  // Selected once on opening (and again when the note editor above it closes).
  useEffect(() => {
    if (!viewing) title.current?.select();
  }, [viewing]);
  return (
    <>
      {!viewing && (
        <Modal label="Task" onClose={close} testId="task-dialog" className="flex max-h-[90vh] w-[560px] flex-col gap-4 overflow-y-auto">
          <TaskDialogHeader card={card} onLink={() => {
              onClose();
              onLink();
            }} onClose={close} onDone={onClose} />
          <textarea
            ref={title}
            aria-label="Task title"
            data-testid="task-title"
            placeholder="Task title..."
            rows={1}
            value={draft.title}
            onChange={(e) => edit({ title: e.target.value })}
            onKeyDown={(e) => {
              if (e.key !== "Enter" || e.shiftKey) return;
              e.preventDefault();
              document.getElementById(`task-description-${card.id}`)?.focus();
            }}
            className={`${area} field-sizing-content resize-none font-[Georgia,serif] text-lg italic`}
          />
          <label className="flex flex-col gap-1">
            <span className="text-xs font-semibold tracking-wide text-white/60 uppercase">Description</span>
            <textarea id={`task-description-${card.id}`} data-testid="task-description" rows={4} placeholder="Add notes, links, or details..." value={draft.description} onChange={(e) => edit({ description: e.target.value })} className={area} />
          </label>
          <DueDateField value={draft.dueDate} onChange={(dueDate) => edit({ dueDate })} reminderText={draft.title.trim() || card.text} />
          <ChecklistEditor items={draft.checklist} onChange={(checklist) => edit({ checklist })} />
          <LabelEditor labels={draft.labels} onChange={(labels) => edit({ labels })} />
          {card.linkedNoteId && <LinkedNoteBlock noteId={card.linkedNoteId} version={noteVersion} onView={view} onUnlink={() => void tasks.unlinkNoteFromTask(card.id)} />}
          <div className="flex justify-end">
            <button type="button" data-testid="task-save" className={primaryButton} onClick={close}>
              Save
            </button>
          </div>
        </Modal>
      )}
      {viewing && (
        <NoteEditorPanel
          asDialog
          note={viewing}
          notes={[]}
          isActive
          isSplitView
          pendingLink={null}
          onLinkInserted={() => {}}
          onRequestLinkMode={() => {}}
          onToggleSplitView={() => {}}
          onSave={(note) =>
            void saveNoteElsewhere(savedFrom.current ?? viewing, note).then((saved) => {
              if (saved) savedFrom.current = saved;
              setNoteVersion((v) => v + 1);
            })
          }
          onClose={() => setViewing(null)}
        />
      )}
    </>
  );
}
