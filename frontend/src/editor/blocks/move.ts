import { columnGroupId, uniqueStamp, type Block } from "./model";

export type DropSide = "left" | "right" | "top" | "bottom";

/** Which part of a block the pointer is over: side quarters first, then the upper or lower half. */
export function dropSide(rect: { left: number; top: number; width: number; height: number }, x: number, y: number): DropSide {
  if (x < rect.left + rect.width / 4) return "left";
  if (x > rect.left + (rect.width * 3) / 4) return "right";
  return y < rect.top + rect.height / 2 ? "top" : "bottom";
}

function contains(block: Block, id: string): boolean {
  return block.type === "columns" && block.columns.some((column) => column.some((b) => b.id === id || contains(b, id)));
}

function find(blocks: readonly Block[], id: string): Block | undefined {
  for (const block of blocks) {
    if (block.id === id) return block;
    if (block.type === "columns") {
      for (const column of block.columns) {
        const found = find(column, id);
        if (found) return found;
      }
    }
  }
  return undefined;
}

/** Applies `edit` to the list that holds the block `id`, wherever it is. */
export function editListOf(blocks: readonly Block[], id: string, edit: (list: Block[], index: number) => Block[]): Block[] {
  const index = blocks.findIndex((b) => b.id === id);
  if (index >= 0) return edit([...blocks], index);
  return blocks.map((block) =>
    block.type === "columns" && contains(block, id)
      ? { ...block, columns: block.columns.map((column) => editListOf(column, id, edit)) }
      : block,
  );
}

/** Moves the dragged block next to (or beside) the target; the result is normalised. */
export function moveBlock(blocks: readonly Block[], draggedId: string, targetId: string, side: DropSide, now = Date.now()): Block[] {
  const dragged = find(blocks, draggedId);
  if (!dragged || draggedId === targetId || !find(blocks, targetId) || contains(dragged, targetId)) return [...blocks];
  // Removing first and cleaning up last keeps the target in place even when it is the group being left.
  const without = editListOf(blocks, draggedId, (list, i) => (list.splice(i, 1), list));
  const placed = editListOf(without, targetId, (list, i) => {
    const target = list[i] as Block;
    if (side === "top") list.splice(i, 0, dragged);
    else if (side === "bottom") list.splice(i + 1, 0, dragged);
    else {
      const columns = side === "left" ? [[dragged], [target]] : [[target], [dragged]];
      list.splice(i, 1, { id: columnGroupId(uniqueStamp(now)), type: "columns", columns });
    }
    return list;
  });
  return normalizeBlocks(placed);
}

/** Drops empty columns and groups, and replaces a one-column group by its blocks. */
export function normalizeBlocks(blocks: readonly Block[]): Block[] {
  return blocks.flatMap((block): Block[] => {
    if (block.type !== "columns") return [block];
    const columns = block.columns.map(normalizeBlocks).filter((column) => column.length > 0);
    if (columns.length === 0) return [];
    if (columns.length === 1) return columns[0] as Block[];
    return [{ ...block, columns }];
  });
}

/** Every block in reading order, column groups included before their contents. */
export function flattenBlocks(blocks: readonly Block[]): Block[] {
  return blocks.flatMap((block) => (block.type === "columns" ? [block, ...block.columns.flatMap(flattenBlocks)] : [block]));
}

/** One step up or down among its siblings, for moving a block from the keyboard. */
export function moveByStep(blocks: readonly Block[], id: string, step: -1 | 1): Block[] {
  let neighbour: string | undefined;
  editListOf(blocks, id, (list, i) => {
    neighbour = list[i + step]?.id;
    return list;
  });
  return neighbour ? moveBlock(blocks, id, neighbour, step < 0 ? "top" : "bottom") : [...blocks];
}
