import type { DraggableProvided } from "@hello-pangea/dnd";
import { GripVertical, Pin, Trash2 } from "lucide-react";
import { memo, type CSSProperties, type MouseEvent } from "react";
import type { ListedNote } from "./noteRecords";
import { displayTitle, previewLine, rowDate, titleMarkup } from "./listRules";
import { NoteListHighlight } from "./NoteListHighlight";
import { RowTags } from "./RowTags";

export interface NoteListRowProps {
  note: ListedNote;
  provided: DraggableProvided;
  /** Position from the virtual list; merged with the drag library's own style. */
  style?: CSSProperties;
  words: readonly string[];
  custom: boolean;
  selected: boolean;
  /** The row is being dragged over a folder: it shrinks to show it will leave the list. */
  shrunk?: boolean;
  onOpen(note: ListedNote): void;
  onDelete(note: ListedNote): void;
  onSelect(id: string, range: boolean): void;
  /** A click on one of the row's tag chips. */
  onTag(tag: string): void;
}

const focusRing = "focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary";

/**
 * One note: selection box, drag handle, date, title, preview, pin mark and a
 * delete button on hover. The list draws its rows again on every scroll
 * step; the body is drawn again only when what it shows changes.
 */
export function NoteListRow({ provided, style, ...body }: NoteListRowProps) {
  const { innerRef: dragTarget, draggableProps, dragHandleProps } = provided;
  return (
    <div
      ref={dragTarget}
      {...draggableProps}
      style={{ ...draggableProps.style, ...style }}
      data-testid="note-row"
      data-note-id={body.note.id}
      data-selected={body.selected}
    >
      <RowBody {...body} dragHandleProps={dragHandleProps} />
    </div>
  );
}

type RowBodyProps = Omit<NoteListRowProps, "provided" | "style"> & Pick<DraggableProvided, "dragHandleProps">;

const RowBody = memo(function RowBody({ note, dragHandleProps, words, custom, selected, shrunk, onOpen, onDelete, onSelect, onTag }: RowBodyProps) {
  const title = displayTitle(note.title);
  const open = (event: MouseEvent) => {
    if (event.ctrlKey || event.metaKey || event.shiftKey) onSelect(note.id, event.shiftKey);
    else onOpen(note);
  };
  const edge = selected ? "border-primary bg-primary/10" : custom ? "border-transparent border-l-primary/70" : "border-transparent";
  return (
    <div
      className={`group flex h-full items-center gap-2 rounded-lg border-2 bg-white/[0.04] px-2 transition-[transform,opacity] select-none hover:bg-white/[0.08] ${edge}`}
      style={shrunk ? { transform: "scale(0.8)", opacity: 0.7 } : undefined}
    >
      <input type="checkbox" aria-label={`Select ${title.text}`} checked={selected} onChange={() => onSelect(note.id, false)} className={`size-4 shrink-0 accent-primary ${focusRing}`} />
      <span {...dragHandleProps} aria-label="Drag to move note" className={`shrink-0 cursor-grab rounded text-foreground/40 hover:text-foreground ${focusRing}`}>
        <GripVertical size={16} aria-hidden />
      </span>
      <button type="button" onClick={open} data-testid="note-open" className={`flex min-w-0 flex-1 flex-col gap-0.5 rounded text-left ${focusRing}`}>
        <span className="flex min-w-0 items-baseline gap-2">
          <span className="shrink-0 text-[11px] text-foreground/60 tabular-nums">{rowDate(note)}</span>
          <span data-testid="note-title" className={`truncate text-sm font-medium ${title.untitled ? "text-foreground/40 italic" : ""}`}>
            {title.untitled || words.length > 0 ? (
              <NoteListHighlight text={title.text} words={words} />
            ) : (
              <span dangerouslySetInnerHTML={{ __html: titleMarkup(note.title) }} />
            )}
          </span>
        </span>
        <span className="truncate text-xs text-foreground/60">
          <NoteListHighlight text={previewLine(note.preview)} words={words} />
        </span>
      </button>
      <RowTags stored={note.tags} onTag={onTag} />
      {note.pinned && <Pin size={14} aria-label="Pinned" className="shrink-0 text-primary" />}
      <button
        type="button"
        aria-label="Delete note"
        onClick={() => onDelete(note)}
        className={`shrink-0 rounded p-1 text-foreground/50 opacity-0 group-hover:opacity-100 hover:text-red-400 focus-visible:opacity-100 ${focusRing}`}
      >
        <Trash2 size={14} aria-hidden />
      </button>
    </div>
  );
});
