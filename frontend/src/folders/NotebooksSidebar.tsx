import { Droppable } from "@hello-pangea/dnd";
import { Columns3, Inbox, PanelLeftOpen, Plus, Trash2 } from "lucide-react";
import { useState, type ReactNode } from "react";
import type { FolderRow } from "../data";
import { dispatchUiEvent, layerZ } from "../shell";
import { buildTree, depthOf, MAX_DEPTH, type FolderNode } from "./folderRules";
import { InlineName } from "./InlineName";
import { NotebookMenu } from "./NotebookMenu";
import { NotebookRow, SIDEBAR_FOLDER_PREFIX } from "./NotebookRow";
import { SidebarResizer } from "./SidebarResizer";
import { useNotebooks } from "./useNotebooks";

const SIDEBAR_Z = layerZ.dashboard - 1;

export const ICONS_ONLY_WIDTH = 64;

interface Props {
  folders: readonly FolderRow[];
  activeFolderId: string | null;
  counts: ReadonlyMap<string, number>;
  total: number;
  width: number;
  onWidth(width: number): void;
  onSelect(id: string | null): void;
  onDelete(id: string): void;
  /** The inline field at the top is open (also from "Create new project"). */
  creating: boolean;
  onCreating(open: boolean): void;
  /** While a note drag is on: the folder id under the pointer, "__all__" or null. */
  noteDrag: boolean;
  dropTarget: string | null;
  onDropTarget(target: string | null): void;
  /** Drawn under the notebooks while the sidebar is wide enough for names (the tags). */
  children?: ReactNode;
}

type Editing = { kind: "child"; parent: string } | { kind: "rename"; id: string } | null;

export function NotebooksSidebar(p: Props) {
  const notebooks = useNotebooks(p.folders);
  const [menuFor, setMenuFor] = useState<string | null>(null);
  const [editing, setEditing] = useState<Editing>(null);
  const iconsOnly = p.width <= 84;
  const footer = "flex h-8 w-full items-center gap-2 rounded-md px-2 text-sm text-foreground/60 hover:bg-white/10";

  const renderNode = (node: FolderNode<FolderRow>, depth: number) => {
    const { folder } = node;
    const open = notebooks.expanded[folder.id] === true;
    if (editing?.kind === "rename" && editing.id === folder.id) {
      return <InlineName key={folder.id} initial={folder.name} indent={6 + 14 * (depth - 1)} onSubmit={(name) => void notebooks.rename(folder.id, name)} onClose={() => setEditing(null)} />;
    }
    return (
      <div key={folder.id} role="group">
        {/* The menu opens under its own row, above the row's children. */}
        <div className="relative">
        <NotebookRow
          folder={folder}
          depth={depth}
          count={p.counts.get(folder.id) ?? 0}
          active={p.activeFolderId === folder.id || p.dropTarget === folder.id}
          hasChildren={node.children.length > 0}
          open={open}
          iconsOnly={iconsOnly}
          onToggle={() => notebooks.setExpanded(folder.id, !open)}
          onSelect={() => p.onSelect(folder.id)}
          menuOpen={menuFor === folder.id}
          onMenu={() => setMenuFor(menuFor === folder.id ? null : folder.id)}
          onNoteHover={(over) => p.noteDrag && p.onDropTarget(over ? folder.id : null)}
          onFolderDrop={(dragged, zone) => void notebooks.drop(dragged, folder.id, zone)}
        />
        {menuFor === folder.id && (
          <NotebookMenu
            folder={folder}
            folders={p.folders}
            canNest={depthOf(p.folders, folder.id) < MAX_DEPTH}
            onSubNotebook={() => {
              notebooks.setExpanded(folder.id, true);
              setEditing({ kind: "child", parent: folder.id });
            }}
            onRename={() => setEditing({ kind: "rename", id: folder.id })}
            onIcon={(icon) => void notebooks.setIcon(folder.id, icon)}
            onIconImage={(file) => void notebooks.setIconImage(folder.id, file)}
            onIconSize={(size) => void notebooks.setIconSize(folder.id, size)}
            onMoveTo={(parent) => void notebooks.moveTo(folder.id, parent)}
            onDelete={() => p.onDelete(folder.id)}
            onClose={() => setMenuFor(null)}
          />
        )}
        </div>
        {open && node.children.map((child) => renderNode(child, depth + 1))}
        {editing?.kind === "child" && editing.parent === folder.id && (
          <InlineName indent={6 + 14 * depth} onSubmit={(name) => void notebooks.create(name, folder.id)} onClose={() => setEditing(null)} />
        )}
      </div>
    );
  };

  return (
    // Part of the dashboard: beneath the screens that open over it (Tasks, Reminders, Settings).
    <aside aria-label="Notebooks" data-testid="notebooks-sidebar" style={{ width: p.width, zIndex: SIDEBAR_Z }} className="fixed inset-y-0 left-0 flex flex-col border-r border-white/10 bg-sidebar/95 p-2">
      <header className="flex h-9 items-center justify-between px-1">
        {iconsOnly ? (
          <button type="button" aria-label="Expand sidebar" title="Expand sidebar" className="mx-auto rounded p-1 hover:bg-white/10" onClick={() => p.onWidth(240)}>
            <PanelLeftOpen className="size-4" />
          </button>
        ) : (
          <>
            <h2 className="text-xs font-semibold tracking-wide text-foreground/60 uppercase">Notebooks</h2>
            <button type="button" aria-label="New notebook" title="New notebook" data-testid="new-notebook" className="rounded p-1 hover:bg-white/10" onClick={() => p.onCreating(true)}>
              <Plus className="size-4" />
            </button>
          </>
        )}
      </header>
      {p.creating && !iconsOnly && <InlineName onSubmit={(name) => void notebooks.create(name, null)} onClose={() => p.onCreating(false)} />}
      <Droppable droppableId={`${SIDEBAR_FOLDER_PREFIX}__all__`}>
        {(droppable, snapshot) => (
          <div ref={droppable.innerRef} {...droppable.droppableProps}>
            <button
              type="button"
              data-testid="notebook-all"
              onClick={() => p.onSelect(null)}
              onMouseEnter={() => p.noteDrag && p.onDropTarget("__all__")}
              onMouseLeave={() => p.noteDrag && p.onDropTarget(null)}
              className={`flex h-8 w-full items-center gap-2 rounded-md px-2 text-sm ${p.activeFolderId === null || snapshot.isDraggingOver || p.dropTarget === "__all__" ? "bg-white/15" : "hover:bg-white/10"}`}
            >
              <Inbox className="size-4" />
              {!iconsOnly && <span className="flex-1 text-left">All Notes</span>}
              {!iconsOnly && <span className="text-xs text-foreground/40">{p.total}</span>}
            </button>
            <div className="h-0 overflow-hidden">{droppable.placeholder}</div>
          </div>
        )}
      </Droppable>
      <div role="tree" className="min-h-0 flex-1 overflow-y-auto">
        {buildTree(p.folders).map((node) => renderNode(node, 1))}
      </div>
      {!iconsOnly && p.children}
      <footer className="border-t border-white/10 pt-1">
        <button type="button" className={footer} onClick={() => dispatchUiEvent("corvella:open-trash")}>
          <Trash2 className="size-4" /> {!iconsOnly && "Trash"}
        </button>
        <button type="button" data-testid="switch-to-tabs" className={footer} onClick={() => dispatchUiEvent("corvella:toggle-view")}>
          <Columns3 className="size-4" /> {!iconsOnly && "Switch to tabs view"}
        </button>
      </footer>
      <SidebarResizer onWidth={p.onWidth} />
    </aside>
  );
}
