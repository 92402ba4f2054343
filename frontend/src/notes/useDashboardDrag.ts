// The one drag-and-drop context's handlers: folder tabs, note moves and note reordering.
import type { DragStart, DragUpdate, DropResult } from "@hello-pangea/dnd";
import { useState } from "react";
import type { FolderRow } from "../data";
import { FOLDERS_LIST } from "../folders";
import { movedIds } from "./bulkRules";
import { dragOutcome, hoveredTab } from "./dropTarget";

interface Deps {
  folders: readonly FolderRow[];
  selection: { selected: ReadonlySet<string>; only(id: string): void };
  reorderFolders(from: number, to: number): void;
  moveTo(ids: string[], folderId: string | null): Promise<void>;
  reorderNotes(result: DropResult): void;
}

export function useDashboardDrag(d: Deps) {
  const [noteDrag, setNoteDrag] = useState(false);
  const [hoverFolderId, setHoverFolderId] = useState<string | null>(null);
  const [sidebarTarget, setSidebarTarget] = useState<string | null>(null);
  // The selection as it was when the drag began: the moved notes.
  const [dragSelection, setDragSelection] = useState<ReadonlySet<string>>(new Set());

  const onDragStart = (start: DragStart) => {
    if (start.source.droppableId === FOLDERS_LIST) return;
    setNoteDrag(true);
    const selected = d.selection.selected.has(start.draggableId) ? d.selection.selected : new Set([start.draggableId]);
    setDragSelection(selected);
    if (!d.selection.selected.has(start.draggableId)) d.selection.only(start.draggableId);
  };

  const onDragUpdate = (update: DragUpdate) => {
    if (update.source.droppableId !== FOLDERS_LIST) setHoverFolderId(hoveredTab(update, d.folders));
  };

  const onDragEnd = (result: DropResult) => {
    setNoteDrag(false);
    setHoverFolderId(null);
    setSidebarTarget(null);
    const outcome = dragOutcome(result, d.folders, sidebarTarget);
    if (outcome?.kind === "folders") d.reorderFolders(outcome.from, outcome.to);
    else if (outcome?.kind === "move") void d.moveTo(movedIds(result.draggableId, dragSelection), outcome.folderId);
    else if (outcome?.kind === "notes") d.reorderNotes(result);
  };

  return { noteDrag, hoverFolderId, sidebarTarget, setSidebarTarget, onDragStart, onDragUpdate, onDragEnd };
}
