import type { ReactNode } from "react";
import { NoteList } from "./NoteList";
import type { ListedNote, SortMode } from "./noteRecords";
import type { NoteSearch } from "./searchTexts";
import { SearchBar, type HistoryButtonsProps, type SearchFieldProps, type TagFilterChipProps } from "./SearchBar";
import { SortSwitch } from "./SortSwitch";

export interface NotesColumnProps {
  /** The folder tabs, when that view is shown. */
  tabs?: ReactNode;
  /** A note drag is over a folder. */
  folderHover: boolean;
  shownNotes: ListedNote[];
  search: NoteSearch;
  field: SearchFieldProps;
  history: HistoryButtonsProps;
  tagFilter: TagFilterChipProps;
  sortMode: SortMode;
  onSortMode(mode: SortMode): void;
  selection: ReadonlySet<string>;
  onOpen(note: ListedNote): void;
  onDelete(note: ListedNote): void;
  onSelect(id: string, range: boolean): void;
  onTag(tag: string): void;
}

/** The column with the search field and the two note lists. */
export function NotesColumn(props: NotesColumnProps) {
  const pinned = props.shownNotes.filter((n) => n.pinned);
  const unpinned = props.shownNotes.filter((n) => !n.pinned);
  const list = (listId: "pinned-notes" | "unpinned-notes", title: string, notes: ListedNote[]) => (
    <NoteList
      listId={listId}
      title={title}
      headerExtra={<SortSwitch mode={props.sortMode} onChange={props.onSortMode} />}
      notes={notes}
      search={props.search}
      sortMode={props.sortMode}
      selection={props.selection}
      folderHover={props.folderHover}
      onOpen={props.onOpen}
      onDelete={props.onDelete}
      onSelect={props.onSelect}
      onTag={props.onTag}
    />
  );
  return (
    <div className="flex h-full min-h-0 flex-col">
      {props.tabs}
      <section id="tour-welcome" aria-label="Notes" className="flex min-h-0 flex-1 flex-col gap-3 px-4 pt-4 pb-20">
        <SearchBar {...props.field} {...props.history} {...props.tagFilter} />
        {pinned.length > 0 && <div className="flex max-h-[35%] min-h-0 flex-col">{list("pinned-notes", "Pinned", pinned)}</div>}
        <div className="flex min-h-0 flex-1 flex-col">{list("unpinned-notes", "Notes", unpinned)}</div>
      </section>
    </div>
  );
}
