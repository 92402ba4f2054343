// The block list a note holds in block form. Field names are stored as they are.
export type TextTag = "p" | "h1" | "h2" | "h3";

export interface TextBlock {
  id: string;
  type: "text";
  tag: TextTag;
  content: string;
}

export interface DividerBlock {
  id: string;
  type: "divider";
}

export interface ColumnsBlock {
  id: string;
  type: "columns";
  columns: Block[][];
}

export type Block = TextBlock | DividerBlock | ColumnsBlock;

export const BLOCK_MARKER = "<!-- BLOCK_DATA_V1: ";
export const BLOCK_MARKER_END = " -->";

export const newBlockId = (now = Date.now()) => `block-${now}`;
export const initBlockId = (index: number, now = Date.now()) => `init-${now}-${index}`;
export const columnGroupId = (now = Date.now()) => `col-wrapper-${now}`;

// Ids are stamped in milliseconds, so two made in one tick would collide; later ones step forward.
let lastStamp = 0;
export function uniqueStamp(now = Date.now()): number {
  lastStamp = now > lastStamp ? now : lastStamp + 1;
  return lastStamp;
}

export function emptyTextBlock(): TextBlock {
  return { id: newBlockId(uniqueStamp()), type: "text", tag: "p", content: "" };
}

const tags: readonly string[] = ["p", "h1", "h2", "h3"];

export function isBlock(value: unknown): value is Block {
  if (typeof value !== "object" || value === null) return false;
  const v = value as Record<string, unknown>;
  if (typeof v.id !== "string") return false;
  if (v.type === "divider") return true;
  if (v.type === "text") return typeof v.tag === "string" && tags.includes(v.tag) && typeof v.content === "string";
  if (v.type === "columns") return Array.isArray(v.columns) && v.columns.every((col) => Array.isArray(col) && col.every(isBlock));
  return false;
}
