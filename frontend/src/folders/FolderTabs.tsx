import { Draggable, Droppable } from "@hello-pangea/dnd";
import { MoreHorizontal, Plus } from "lucide-react";
import type { FolderRow } from "../data";
import { CreateProjectForm } from "./CreateProjectForm";
import { FolderGlyph } from "./FolderGlyph";
import { FolderIcon } from "./FolderIcon";

export const FOLDERS_LIST = "folders-list";
export const FOLDER_DRAG_PREFIX = "folder:";

interface Props {
  folders: readonly FolderRow[];
  activeFolderId: string | null;
  /** The tab under a note drag. */
  hoverFolderId: string | null;
  creating: boolean;
  onCreating(open: boolean): void;
  onCreate(name: string): Promise<boolean>;
  onClickFolder(id: string | null): void;
  onOpenAll(): void;
}

const tab = (on: boolean) =>
  `flex h-8 shrink-0 items-center gap-1.5 rounded-lg px-3 text-sm transition-colors focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary ${
    on ? "bg-white/15 text-foreground" : "text-foreground/60 hover:bg-white/10"
  }`;

/** The project tabs above the note lists; the glyph is the drag handle. */
export function FolderTabs(p: Props) {
  return (
    <nav aria-label="Projects" data-testid="folder-tabs" className="flex items-center gap-1 px-4 pt-3">
      <button type="button" data-testid="folder-tab-all" className={tab(p.activeFolderId === null)} onClick={() => p.onClickFolder(null)}>
        All
      </button>
      <Droppable droppableId={FOLDERS_LIST} direction="horizontal" isCombineEnabled>
        {(droppable) => (
          <div
            ref={droppable.innerRef}
            {...droppable.droppableProps}
            className="flex min-w-0 items-center gap-1 overflow-x-auto [scrollbar-width:none]"
            onWheel={(event) => {
              if (event.deltaY !== 0) event.currentTarget.scrollLeft += event.deltaY;
            }}
          >
            {p.folders.map((folder, index) => (
              <Draggable key={folder.id} draggableId={`${FOLDER_DRAG_PREFIX}${folder.id}`} index={index}>
                {(provided) => (
                  // The glyph is a handle of its own beside the name's button: a handle nested in a
                  // button would take the keyboard's Space as a click on the tab.
                  <div
                    ref={provided.innerRef}
                    {...provided.draggableProps}
                    data-testid="folder-tab"
                    data-folder-id={folder.id}
                    className={`${tab(p.activeFolderId === folder.id || p.hoverFolderId === folder.id)} cursor-pointer ${p.hoverFolderId === folder.id ? "ring-2 ring-primary" : ""}`}
                    onClick={() => p.onClickFolder(folder.id)}
                  >
                    <span {...provided.dragHandleProps} aria-label={`Drag to reorder ${folder.name}`} className="rounded focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary">
                      <FolderIcon folder={folder} fallback={<FolderGlyph folder={folder} />} />
                    </span>
                    <button type="button" aria-current={p.activeFolderId === folder.id ? "true" : undefined} className="max-w-40 truncate rounded focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary">
                      {folder.name}
                    </button>
                  </div>
                )}
              </Draggable>
            ))}
            {droppable.placeholder}
          </div>
        )}
      </Droppable>
      <button type="button" aria-label="All Projects" title="All Projects" data-testid="all-projects-button" className={tab(false)} onClick={p.onOpenAll}>
        <MoreHorizontal className="size-4" />
      </button>
      {p.creating ? (
        <CreateProjectForm onCreate={p.onCreate} onClose={() => p.onCreating(false)} />
      ) : (
        <button type="button" aria-label="Create new project" title="Create new project" data-testid="create-project" className={tab(false)} onClick={() => p.onCreating(true)}>
          <Plus className="size-4" />
        </button>
      )}
    </nav>
  );
}
