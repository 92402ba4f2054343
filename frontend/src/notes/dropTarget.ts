// What a finished drag does, from the library's drop result: reorder the
// folder tabs, move notes to a folder (or out of every folder), or reorder notes.
import type { DragUpdate } from "@hello-pangea/dnd";
import type { FolderRow } from "../data";
import { FOLDER_DRAG_PREFIX, FOLDERS_LIST } from "../folders";

export const SIDEBAR_FOLDER_PREFIX = "sidebar-folder-";
export const SIDEBAR_ALL = "__all__";

export type DragOutcome =
  | { kind: "folders"; from: number; to: number }
  | { kind: "move"; folderId: string | null }
  | { kind: "notes" }
  | null;

/** The folder a note drag is over in the tabs: a combined drop on a tab, else the tab at the index. */
export function hoveredTab(update: Pick<DragUpdate, "destination" | "combine">, folders: readonly Pick<FolderRow, "id">[]): string | null {
  if (update.combine?.droppableId === FOLDERS_LIST) return update.combine.draggableId.slice(FOLDER_DRAG_PREFIX.length);
  if (update.destination?.droppableId === FOLDERS_LIST) return folders[update.destination.index]?.id ?? folders.at(-1)?.id ?? null;
  return null;
}

/** `sidebarTarget` is the row the sidebar reported under the pointer ("__all__" for All Notes). */
export function dragOutcome(
  result: Pick<DragUpdate, "source" | "destination" | "combine">,
  folders: readonly Pick<FolderRow, "id">[],
  sidebarTarget: string | null,
): DragOutcome {
  const { source, destination } = result;
  if (source.droppableId === FOLDERS_LIST) {
    if (destination?.droppableId === FOLDERS_LIST) return { kind: "folders", from: source.index, to: destination.index };
    // The tabs combine so that notes can land on one; a tab let go on a tab (the keyboard's
    // first step does that) takes its place.
    const onto = result.combine?.droppableId === FOLDERS_LIST ? folders.findIndex((f) => `${FOLDER_DRAG_PREFIX}${f.id}` === result.combine?.draggableId) : -1;
    return onto >= 0 ? { kind: "folders", from: source.index, to: onto } : null;
  }
  // The row under the pointer first: the library itself goes by the dragged row's centre.
  const onSidebar = sidebarTarget ?? (destination?.droppableId.startsWith(SIDEBAR_FOLDER_PREFIX) ? destination.droppableId.slice(SIDEBAR_FOLDER_PREFIX.length) : null);
  if (onSidebar === SIDEBAR_ALL) return { kind: "move", folderId: null };
  if (onSidebar) return { kind: "move", folderId: onSidebar };
  const tab = hoveredTab(result, folders);
  if (tab) return { kind: "move", folderId: tab };
  return destination ? { kind: "notes" } : null;
}
