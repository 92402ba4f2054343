import { DragDropContext } from "@hello-pangea/dnd";
import { useEffect, useState } from "react";
import toast from "react-hot-toast";
import { useLocationQuery } from "../data";
import { useActionHistory } from "../services/history";
import { restoreAction, takeRememberedRestore } from "../history";
import { dispatchUiEvent, useUiEvent, type DashboardProps, type ShellViewId } from "../shell";
import { EditorPanes } from "./EditorPanes";
import { NotesColumn } from "./NotesColumn";
import { downloadText } from "./download";
import { allNotesMarkdown, DOWNLOAD_ALL, type SlashCommand } from "./slashCommands";
import { DashboardChrome } from "./DashboardChrome";
import { useDeepLink } from "./useDeepLink";
import { useDashboardKeys } from "./useDashboardKeys";
import { useDashboardKeyActions } from "./useDashboardKeyActions";
import { useNoteActions } from "./useNoteActions";
import { useNotes } from "./useNotes";
import { useSearchField } from "./useSearchField";
import { useOutsideChanges } from "./useOutsideChanges";
import type { ListedNote } from "./noteRecords";
import { readAllContents } from "./noteBodies";
import { usePanes } from "./usePanes";
import { paneLayout } from "./paneRules";
import { useReorder } from "./useReorder";
import { useSelection } from "./useSelection";
import { clearNoteCache } from "./noteCache";
import { FolderTabs, NotebooksSidebar, useFolders, useViewMode } from "../folders";
import { FolderDialogs } from "./FolderDialogs";
import { SelectionBar } from "./SelectionBar";
import { useDashboardDrag } from "./useDashboardDrag";
import { useNoteMoves } from "./useNoteMoves";
import { useFolderRenumber } from "./useFolderRenumber";
import { useNoteTags } from "./useNoteTags";
import { NoteTagParts } from "./NoteTagParts";


function countByFolder(notes: readonly ListedNote[]): Map<string, number> {
  const counts = new Map<string, number>();
  for (const n of notes) if (n.folder_id) counts.set(n.folder_id, (counts.get(n.folder_id) ?? 0) + 1);
  return counts;
}

/** The main screen: the note lists and the open notes, under whichever view the taskbar shows. */
export function NotesPage({ view: shownView, onView, onShortcuts, onOpenNote }: DashboardProps) {
  const query = useLocationQuery();
  const activeFolderId = query.get("folder");
  const notes = useNotes(activeFolderId);
  useFolderRenumber({ ...notes, activeFolderId });
  const history = useActionHistory();
  const panes = usePanes();
  // A version restored just before the reload can still be undone.
  const { addAction } = history;
  useEffect(() => {
    const restore = takeRememberedRestore();
    if (restore) addAction(restoreAction(restore));
  }, [addAction]);
  const actions = useNoteActions({ ...notes, activeFolderId, panes, history });
  const selection = useSelection(notes.shownNotes);
  const folders = useFolders(activeFolderId, () => {
    clearNoteCache();
    void notes.fetchNotes({ quiet: true });
  });
  const moves = useNoteMoves({ ...notes, folders: folders.folders, selection });
  const view = useViewMode();
  const sidebarShown = paneLayout(panes, view.mode === "sidebar").sidebar;
  const [projectsOpen, setProjectsOpen] = useState(false);
  const [creatingProject, setCreatingProject] = useState(false);
  const clickFolder = (id: string | null) => {
    const folder = folders.folders.find((f) => f.id === id);
    if (folder && selection.selected.size > 0 && id !== activeFolderId) void moves.askMove(folder);
    else folders.selectFolder(id);
  };
  const [listShown, setListShown] = useState(true);

  useDeepLink(query, notes.allNotes, panes.openDeepLink);
  useOutsideChanges(panes);
  useUiEvent("corvella:new-note", panes.newNoteAlone);
  useUiEvent("corvella:notes-refresh", () => {
    clearNoteCache();
    void notes.fetchNotes({ quiet: true });
  });
  const openNoteId = panes.main?.note?.id ?? null;
  useEffect(() => onOpenNote(openNoteId), [onOpenNote, openNoteId]);
  useUiEvent("corvella:open-history", () => {
    const open = panes.main?.note;
    // What was typed is stored first: it is the text a restore keeps as a version.
    if (open && panes.main) panes.panelIn(panes.main.session)?.triggerSave();
    if (open) dispatchUiEvent("corvella:show-history", { noteId: open.id, title: open.title });
    else toast.error("Open a note first to see its history");
  });

  // The lists hold no contents: the file is written once every shown note's content is read.
  const downloadAll = async () => {
    const shown = notes.shownNotes;
    const contents = await readAllContents(shown.map((n) => n.id));
    if (contents) downloadText("all-notes.md", allNotesMarkdown(shown, contents), "text/markdown");
    else toast.error("Could not read the notes to download");
  };

  const runCommand = async (command: SlashCommand) => {
    if (command === DOWNLOAD_ALL) await downloadAll();
  };
  const searchField = useSearchField(notes.allNotes, { covered: shownView !== "notes", run: runCommand });
  const { search } = searchField;
  const tags = useNoteTags({ ...notes, panes, history, search });
  // Any tab, Notes too, takes the slash-command list away.
  const chooseView = (next: ShellViewId) => {
    searchField.closeSlashList();
    onView(next);
  };

  useDashboardKeys(
    useDashboardKeyActions({
      panes,
      history,
      actions,
      searchRef: searchField.field.inputRef,
      slashListOpen: searchField.slashListOpen,
      closeSlashList: searchField.closeSlashList,
      searchActive: searchField.active,
      clearSearch: searchField.clear,
      openSlashSearch: searchField.openSlashSearch,
      toggleList: () => setListShown((shown) => !shown),
      projectChooserOpen: projectsOpen,
      openProjectChooser: () => {
        const open = panes.main?.note;
        if (!open) return false;
        selection.only(open.id);
        setProjectsOpen(true);
        toast("Select a folder to move note to (Drag & Drop coming soon via shortcut)", { icon: "📂" });
        return true;
      },
      closeProjectChooser: () => setProjectsOpen(false),
      openShortcuts: onShortcuts,
    }),
  );

  const reorderNotes = useReorder({ ...notes, search: tags.filter.search, history });
  const drag = useDashboardDrag({ folders: folders.folders, selection, reorderFolders: folders.reorder, moveTo: moves.moveTo, reorderNotes });
  const open = (note: ListedNote) => panes.openNote(note);
  const column = (
    <NotesColumn
      tabs={
        !sidebarShown && <FolderTabs
          folders={folders.folders}
          activeFolderId={activeFolderId}
          hoverFolderId={drag.hoverFolderId}
          creating={creatingProject}
          onCreating={setCreatingProject}
          onCreate={folders.create}
          onClickFolder={clickFolder}
          onOpenAll={() => setProjectsOpen(true)}
        />
      }
      folderHover={drag.hoverFolderId !== null}
      shownNotes={notes.shownNotes}
      search={tags.filter.search}
      tagFilter={{ tag: tags.filter.tag, onClearTag: tags.filter.clear }}
      onTag={tags.filter.choose}
      field={{ ...searchField.field, onTagCommand: (name) => tags.filterByName(name) && searchField.clear() }}
      history={{ canUndo: history.canUndo, canRedo: history.canRedo, onUndo: () => void history.undo(), onRedo: () => void history.redo() }}
      sortMode={notes.sortMode}
      onSortMode={notes.changeSortMode}
      selection={selection.selected}
      onOpen={open}
      onDelete={(note) => void actions.deleteNote(note.id)}
      onSelect={selection.select}
    />
  );

  const editorOpen = panes.main !== null;
  return (
    <div id="app-background" data-testid="app-ready" className="relative h-full overflow-hidden bg-background text-foreground">
      <DragDropContext onDragStart={drag.onDragStart} onDragUpdate={drag.onDragUpdate} onDragEnd={drag.onDragEnd}>
        {sidebarShown && (
          <NotebooksSidebar
            folders={folders.folders}
            activeFolderId={activeFolderId}
            counts={countByFolder(notes.allNotes)}
            total={notes.allNotes.length}
            width={view.width}
            onWidth={view.setWidth}
            onSelect={folders.selectFolder}
            onDelete={(id) => void folders.remove(id)}
            creating={creatingProject}
            onCreating={setCreatingProject}
            noteDrag={drag.noteDrag}
            dropTarget={drag.sidebarTarget}
            onDropTarget={drag.setSidebarTarget}
          >
            <NoteTagParts.Sidebar tags={tags} />
          </NotebooksSidebar>
        )}
        <div className="h-full" style={{ paddingLeft: sidebarShown ? view.width : 0 }}>
          <EditorPanes panes={panes} notes={notes.allNotes} tagsInUse={tags.names} listShown={listShown} column={column} onSave={actions.handleSaveNote} />
        </div>
      </DragDropContext>
      <FolderDialogs
        folders={folders}
        open={projectsOpen}
        hoverFolderId={drag.hoverFolderId}
        onClose={() => setProjectsOpen(false)}
        onChoose={clickFolder}
        onCreate={() => {
          // In sidebar mode the sidebar's own field takes the name; it needs room to show.
          if (sidebarShown && view.width <= 84) view.setWidth(240);
          setCreatingProject(true);
        }}
      />
      <NoteTagParts.Dialog tags={tags} />
      <SelectionBar count={selection.selected.size} onDelete={() => void moves.bulkDelete()} onCancel={selection.clear} />
      {(!editorOpen || panes.split) && (
        <>
          <DashboardChrome
            view={shownView}
            onView={chooseView}
            onNewNote={panes.newNote}
            noteCount={notes.shownNotes.length}
            history={{ position: history.currentIndex + 1, length: history.history.length }}
            showCount={!panes.split && shownView !== "tasks"}
            leftInset={sidebarShown ? view.width : 0}
          />
        </>
      )}
    </div>
  );
}
