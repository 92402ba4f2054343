import { Draggable, Droppable, type DraggableChildrenFn, type DraggableProvided, type DraggableStateSnapshot } from "@hello-pangea/dnd";
import { useMemo, type CSSProperties, type ReactNode } from "react";
import { listNotes } from "./listRules";
import { NoteListBody } from "./NoteListBody";
import { NoteListRow } from "./NoteListRow";
import type { ListedNote, SortMode } from "./noteRecords";
import type { NoteSearch } from "./searchTexts";

export interface NoteListProps {
  /** The drop-area id: "pinned-notes" or "unpinned-notes". */
  listId: string;
  /** "Pinned" or "Notes". */
  title: string;
  headerExtra?: ReactNode;
  /** The shown notes of this group; the list filters and sorts them itself. */
  notes: readonly ListedNote[];
  /** The committed search. */
  search: NoteSearch;
  sortMode: SortMode;
  selection: ReadonlySet<string>;
  /** A note drag is over a folder: the dragged row shrinks. */
  folderHover: boolean;
  onOpen(note: ListedNote): void;
  onDelete(note: ListedNote): void;
  onSelect(id: string, range: boolean): void;
  onTag(tag: string): void;
  emptyText?: string;
}

/**
 * One note list with its header. Drag indexes count in the list as shown
 * (`listNotes` of the same notes, search and sort mode); the drag-and-drop
 * context and the drop handling belong to the dashboard.
 */
export function NoteList(props: NoteListProps) {
  const { listId, title, notes, search, sortMode, selection, folderHover } = props;
  const shown = useMemo(() => listNotes(notes, search, sortMode), [notes, search, sortMode]);
  const words = search.words;
  const row = (note: ListedNote, provided: DraggableProvided, snapshot: DraggableStateSnapshot, style?: CSSProperties) => (
    <NoteListRow
      note={note}
      provided={provided}
      {...(style ? { style } : {})}
      words={words}
      custom={sortMode === "custom"}
      selected={selection.has(note.id)}
      shrunk={snapshot.isDragging && folderHover}
      onOpen={props.onOpen}
      onDelete={props.onDelete}
      onSelect={props.onSelect}
      onTag={props.onTag}
    />
  );
  const renderClone: DraggableChildrenFn = (provided, snapshot, rubric) => {
    const note = shown[rubric.source.index];
    return note ? row(note, provided, snapshot) : null;
  };
  const emptyText =
    notes.length === 0
      ? (props.emptyText ?? "No notes yet")
      : !search.complete
        ? "Searching notes…"
        : search.tag !== undefined && words.length === 0
          ? `No notes tagged "${search.tag}" here`
          : "No notes match your search";
  return (
    <section aria-label={title} data-testid={`note-list-${listId}`} className="flex min-h-0 flex-col">
      <header className="flex items-center justify-between gap-2 px-1 pb-2">
        <h2 className="text-xs font-semibold tracking-wide text-foreground/60 uppercase">
          {title} <span className="font-normal text-foreground/40">{shown.length}</span>
        </h2>
        {props.headerExtra}
      </header>
      <Droppable droppableId={listId} mode="virtual" renderClone={renderClone}>
        {(droppable, snapshot) => (
          <NoteListBody
            count={shown.length + (snapshot.isUsingPlaceholder ? 1 : 0)}
            droppable={droppable}
            empty={<p className="px-2 py-8 text-center text-sm text-foreground/60">{emptyText}</p>}
            renderRow={(index, style) => {
              const note = shown[index];
              if (!note) return null;
              return (
                <Draggable key={note.id} draggableId={note.id} index={index}>
                  {(provided, dragSnapshot) => row(note, provided, dragSnapshot, style)}
                </Draggable>
              );
            }}
          />
        )}
      </Droppable>
    </section>
  );
}
