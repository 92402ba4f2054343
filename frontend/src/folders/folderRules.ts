// Folder rules shared by the tabs and the sidebar: names, colours, the tree
// and where a dragged notebook lands. Plain functions over rows.
import { isUuid, type FolderRow } from "../data";

export const FOLDER_PALETTE = ["#F2994A", "#F2C94C", "#6FCF97", "#56CCF2", "#9B51E0", "#27AE60", "#EB5757"] as const;
/** Shown for a notebook created without a colour (the sidebar sets none). */
export const NEUTRAL_FOLDER_COLOR = "#9CA3AF";
export const MAX_DEPTH = 3;
export const MAX_NAME = 50;
export const NESTING_ERROR = `Max ${MAX_DEPTH} levels of nesting`;
// A cycle in parent_id must not hang the walk up the tree.
const MAX_WALK = 10;

export type FolderLike = Pick<FolderRow, "id" | "name" | "position" | "parent_id">;

/** The colour for a new project: the first unused palette colour while some are free, else by count. */
export function pickColor(folders: readonly Pick<FolderRow, "color">[]): string {
  const count = folders.length;
  const byCount = FOLDER_PALETTE[count % FOLDER_PALETTE.length] ?? FOLDER_PALETTE[0];
  if (count === 0) return FOLDER_PALETTE[0];
  if (count >= FOLDER_PALETTE.length) return byCount;
  const used = new Set(folders.map((f) => f.color?.toUpperCase()));
  return FOLDER_PALETTE.find((c) => !used.has(c)) ?? byCount;
}

export const nameTaken = (folders: readonly Pick<FolderRow, "name">[], name: string): boolean => {
  const wanted = name.trim().toLowerCase();
  return folders.some((f) => f.name.trim().toLowerCase() === wanted);
};

/** The live message for a name field, or null when the name will do. */
export function nameError(name: string): string | null {
  const trimmed = name.trim();
  if (trimmed === "") return "Folder name cannot be empty";
  if (trimmed.length > MAX_NAME) return "Folder name cannot exceed 50 characters";
  return null;
}

/** Checks a project row before it is written; the first failing rule's message, or null. */
export function folderError(row: Pick<FolderRow, "id" | "name" | "user_id" | "position" | "color">): string | null {
  const name = nameError(row.name);
  if (name) return name;
  if (!Number.isInteger(row.position) || row.position < 0) return "Invalid folder data";
  if (row.color !== null && !/^#[0-9a-f]{6}$/i.test(row.color)) return "Incorrect color format";
  if (!isUuid(row.id)) return "Incorrect folder ID";
  if (!isUuid(row.user_id)) return "Incorrect user ID";
  return null;
}

export interface FolderNode<F extends FolderLike = FolderLike> {
  folder: F;
  children: FolderNode<F>[];
}

const bySiblingOrder = (a: FolderLike, b: FolderLike) => a.position - b.position || a.name.localeCompare(b.name);

/** The tree: children under an existing parent, everything else (orphans included) at the top. */
export function buildTree<F extends FolderLike>(folders: readonly F[]): FolderNode<F>[] {
  const ids = new Set(folders.map((f) => f.id));
  const childrenOf = (parent: string | null): FolderNode<F>[] =>
    folders
      .filter((f) => (parent === null ? f.parent_id === null || !ids.has(f.parent_id) : f.parent_id === parent && f.id !== parent))
      .sort(bySiblingOrder)
      .map((folder) => ({ folder, children: seen.has(folder.id) ? [] : (seen.add(folder.id), childrenOf(folder.id)) }));
  const seen = new Set<string>();
  const top = childrenOf(null);
  // Folders in a parent cycle hang below nothing reachable; show them at the top rather than lose them.
  const lost = folders.filter((f) => !seen.has(f.id) && !top.some((n) => n.folder.id === f.id));
  return [...top, ...lost.map((folder) => ({ folder, children: [] }))];
}

/** 1 plus the number of ancestors; the walk stops after 10 steps. */
export function depthOf(folders: readonly FolderLike[], id: string): number {
  const byId = new Map(folders.map((f) => [f.id, f]));
  let depth = 1;
  let parent = byId.get(id)?.parent_id ?? null;
  for (let steps = 0; parent !== null && byId.has(parent) && steps < MAX_WALK; steps++) {
    depth++;
    parent = byId.get(parent)?.parent_id ?? null;
  }
  return depth;
}

/** 1 for a leaf, else 1 plus the tallest child. */
export function heightOf(folders: readonly FolderLike[], id: string, walked = 0): number {
  if (walked >= MAX_WALK) return 1;
  const children = folders.filter((f) => f.parent_id === id && f.id !== id);
  return 1 + Math.max(0, ...children.map((c) => heightOf(folders, c.id, walked + 1)));
}

export function descendantIds(folders: readonly FolderLike[], id: string): Set<string> {
  const found = new Set<string>();
  const walk = (parent: string) => {
    for (const f of folders) {
      if (f.parent_id === parent && !found.has(f.id)) {
        found.add(f.id);
        walk(f.id);
      }
    }
  };
  walk(id);
  return found;
}

export type DropZone = "before" | "into" | "after";

/** The zone by the pointer's height within the row: upper 30% before, lower 30% after. */
export const zoneAt = (fraction: number): DropZone => (fraction < 0.3 ? "before" : fraction > 0.7 ? "after" : "into");

export type FolderMove = { parent_id: string | null; position: number } | { error: string } | null;

/** Where a dragged notebook lands; null when the drop does nothing. */
export function folderDrop(folders: readonly FolderLike[], draggedId: string, targetId: string, zone: DropZone): FolderMove {
  const target = folders.find((f) => f.id === targetId);
  if (!target || draggedId === targetId || descendantIds(folders, draggedId).has(targetId)) return null;
  const height = heightOf(folders, draggedId);
  if (zone === "into") {
    if (depthOf(folders, targetId) + height > MAX_DEPTH) return { error: NESTING_ERROR };
    const last = buildTree(folders.filter((f) => f.id !== draggedId))
      .flatMap(function find(n): FolderNode[] {
        return n.folder.id === targetId ? [n] : n.children.flatMap(find);
      })[0]
      ?.children.at(-1);
    return { parent_id: targetId, position: last ? last.folder.position + 1 : 0 };
  }
  const parent = target.parent_id !== null && folders.some((f) => f.id === target.parent_id) ? target.parent_id : null;
  if (parent !== null && depthOf(folders, parent) + height > MAX_DEPTH) return { error: NESTING_ERROR };
  return { parent_id: parent, position: target.position + (zone === "before" ? -0.5 : 0.5) };
}

/** "Move to..." choices: not the folder, not below it, and deep enough room for its height. */
export function moveTargets<F extends FolderLike>(folders: readonly F[], id: string): Array<{ folder: F; depth: number }> {
  const below = descendantIds(folders, id);
  const height = heightOf(folders, id);
  const inTreeOrder = (nodes: FolderNode<F>[]): F[] => nodes.flatMap((n) => [n.folder, ...inTreeOrder(n.children)]);
  return inTreeOrder(buildTree(folders))
    .filter((f) => f.id !== id && !below.has(f.id))
    .map((folder) => ({ folder, depth: depthOf(folders, folder.id) }))
    .filter(({ depth }) => depth + height <= MAX_DEPTH);
}

/** The tabs' reorder: the folder moved from one index to another, every folder numbered by index. */
export function reorderFolders<F extends FolderRow>(folders: readonly F[], from: number, to: number): F[] {
  const next = [...folders];
  const [moved] = next.splice(from, 1);
  if (!moved) return [...folders];
  next.splice(to, 0, moved);
  return next.map((f, position) => ({ ...f, position }));
}

export const folderColor = (folder: Pick<FolderRow, "color">): string => folder.color ?? NEUTRAL_FOLDER_COLOR;

/** The sidebar width for a pointer at x while resizing: icons-only below 130, else 160..400. */
export const sidebarWidthAt = (x: number): number => (x < 130 ? 64 : Math.min(400, Math.max(160, x)));
