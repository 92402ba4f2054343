import { Droppable } from "@hello-pangea/dnd";
import { BookOpen, ChevronRight, MoreHorizontal } from "lucide-react";
import { useState, type DragEvent } from "react";
import type { FolderRow } from "../data";
import { FolderIcon } from "./FolderIcon";
import { iconSizeOf } from "./folderIcons";
import { zoneAt, type DropZone } from "./folderRules";

export const SIDEBAR_FOLDER_PREFIX = "sidebar-folder-";
const FOLDER_MIME = "application/x-corvella-notebook";

interface Props {
  folder: FolderRow;
  depth: number;
  count: number;
  active: boolean;
  hasChildren: boolean;
  open: boolean;
  iconsOnly: boolean;
  onToggle(): void;
  onSelect(): void;
  onMenu(): void;
  /** A note drag is on: the row under the pointer reports itself. */
  onNoteHover(over: boolean): void;
  /** A notebook dropped on this row. */
  onFolderDrop(draggedId: string, zone: DropZone): void;
}

const zoneOf = (event: DragEvent<HTMLElement>) => {
  const box = event.currentTarget.getBoundingClientRect();
  return zoneAt((event.clientY - box.top) / box.height);
};

/** One notebook: a drop area for notes and a native drag source and target for notebooks. */
export function NotebookRow(p: Props) {
  const [zone, setZone] = useState<DropZone | null>(null);
  const { folder } = p;
  const { box } = iconSizeOf(folder);
  const glyph = <BookOpen aria-hidden="true" className={`shrink-0 ${p.active ? "text-orange-400" : "text-foreground/50"}`} style={{ width: box, height: box }} />;
  const icon = <FolderIcon folder={folder} fallback={glyph} />;
  return (
    <Droppable droppableId={`${SIDEBAR_FOLDER_PREFIX}${folder.id}`}>
      {(droppable, snapshot) => (
        <div ref={droppable.innerRef} {...droppable.droppableProps}>
          <div
            role="treeitem"
            aria-selected={p.active}
            aria-expanded={p.hasChildren ? p.open : undefined}
            data-testid="notebook-row"
            data-folder-id={folder.id}
            draggable
            title={p.iconsOnly ? folder.name : undefined}
            onDragStart={(event) => event.dataTransfer.setData(FOLDER_MIME, folder.id)}
            onDragOver={(event) => {
              if (!event.dataTransfer.types.includes(FOLDER_MIME)) return;
              event.preventDefault();
              setZone(zoneOf(event));
            }}
            onDragLeave={() => setZone(null)}
            onDrop={(event) => {
              const dragged = event.dataTransfer.getData(FOLDER_MIME);
              setZone(null);
              if (dragged) p.onFolderDrop(dragged, zoneOf(event));
            }}
            onMouseEnter={() => p.onNoteHover(true)}
            onMouseLeave={() => p.onNoteHover(false)}
            onClick={p.onSelect}
            style={{ paddingLeft: p.iconsOnly ? 0 : 6 + 14 * (p.depth - 1) }}
            className={`group flex h-8 cursor-pointer items-center gap-1.5 rounded-md pr-1 text-sm ${p.iconsOnly ? "justify-center" : ""} ${
              p.active || zone === "into" || snapshot.isDraggingOver ? "bg-white/15" : "hover:bg-white/10"
            } ${zone === "before" ? "border-t-2 border-primary" : zone === "after" ? "border-b-2 border-primary" : ""}`}
          >
            {!p.iconsOnly && (
              <button type="button" aria-label={p.open ? "Collapse" : "Expand"} className={`rounded p-0.5 ${p.hasChildren ? "" : "invisible"}`} onClick={(e) => { e.stopPropagation(); p.onToggle(); }}>
                <ChevronRight className={`size-3 transition-transform ${p.open ? "rotate-90" : ""}`} />
              </button>
            )}
            {icon}
            {!p.iconsOnly && <span className="min-w-0 flex-1 truncate">{folder.name}</span>}
            {!p.iconsOnly && p.count > 0 && <span className="text-xs text-foreground/40 group-hover:hidden">{p.count}</span>}
            {!p.iconsOnly && (
              <button type="button" aria-label={`Options for ${folder.name}`} data-notebook-options={folder.id} className="hidden rounded p-0.5 hover:bg-white/10 group-hover:block focus-visible:block" onClick={(e) => { e.stopPropagation(); p.onMenu(); }}>
                <MoreHorizontal className="size-4" />
              </button>
            )}
          </div>
          <div className="h-0 overflow-hidden">{droppable.placeholder}</div>
        </div>
      )}
    </Droppable>
  );
}
