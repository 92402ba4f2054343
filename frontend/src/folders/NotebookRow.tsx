import { Droppable } from "@hello-pangea/dnd";
import { BookOpen, ChevronRight, MoreHorizontal } from "lucide-react";
import { useState, type DragEvent, type KeyboardEvent } from "react";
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
  /** Its menu is open: the options button stays shown, so focus can come back to it. */
  menuOpen: boolean;
  onMenu(): void;
  /** A note drag is on: the row under the pointer reports itself. */
  onNoteHover(over: boolean): void;
  /** A notebook dropped on this row. */
  onFolderDrop(draggedId: string, zone: DropZone): void;
}

/** Up and Down walk the rows of the whole tree as it is drawn. */
function focusNeighbour(row: HTMLElement, step: 1 | -1): void {
  const rows = [...(row.closest('[role="tree"]')?.querySelectorAll<HTMLElement>('[role="treeitem"]') ?? [])];
  rows[rows.indexOf(row) + step]?.focus();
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
  const onKeyDown = (event: KeyboardEvent<HTMLElement>) => {
    // Keys on the row's own buttons are theirs.
    if (event.target !== event.currentTarget) return;
    const expand = p.hasChildren && !p.open;
    const actions: Record<string, (() => void) | undefined> = {
      Enter: p.onSelect,
      " ": p.onSelect,
      ArrowDown: () => focusNeighbour(event.currentTarget, 1),
      ArrowUp: () => focusNeighbour(event.currentTarget, -1),
      ArrowRight: expand ? p.onToggle : undefined,
      ArrowLeft: p.open ? p.onToggle : undefined,
    };
    const action = actions[event.key];
    if (!action) return;
    event.preventDefault();
    action();
  };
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
            tabIndex={0}
            onKeyDown={onKeyDown}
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
            {!p.iconsOnly && p.count > 0 && <span className="text-xs text-foreground/40 group-focus-within:hidden group-hover:hidden">{p.count}</span>}
            {!p.iconsOnly && (
              <button type="button" aria-label={`Options for ${folder.name}`} aria-expanded={p.menuOpen} data-notebook-options={folder.id} className="hidden rounded p-0.5 hover:bg-white/10 group-focus-within:block group-hover:block aria-expanded:block" onClick={(e) => { e.stopPropagation(); p.onMenu(); }}>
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
