import { editListOf, flattenBlocks, normalizeBlocks } from "./move";
import { blockTableMarkup, CHECKBOX_MARKUP } from "./blockMarkup";
import { columnGroupId, emptyTextBlock, newBlockId, uniqueStamp, type Block, type TextBlock, type TextTag } from "./model";
import { markupToText } from "../../services/markup";

export function insertAfter(blocks: readonly Block[], id: string, block: Block): Block[] {
  return editListOf(blocks, id, (list, i) => (list.splice(i + 1, 0, block), list));
}

export function insertBefore(blocks: readonly Block[], id: string, block: Block): Block[] {
  return editListOf(blocks, id, (list, i) => (list.splice(i, 0, block), list));
}

export function removeBlock(blocks: readonly Block[], id: string): Block[] {
  return normalizeBlocks(editListOf(blocks, id, (list, i) => (list.splice(i, 1), list)));
}

export function updateText(blocks: readonly Block[], id: string, change: Partial<Pick<TextBlock, "tag" | "content">>): Block[] {
  return editListOf(blocks, id, (list, i) => {
    const block = list[i];
    if (block?.type === "text") list[i] = { ...block, ...change };
    return list;
  });
}

/** Puts the block and a new empty text block side by side. */
export function splitIntoColumns(blocks: readonly Block[], id: string): Block[] {
  return editListOf(blocks, id, (list, i) => {
    const block = list[i] as Block;
    list.splice(i, 1, { id: columnGroupId(uniqueStamp()), type: "columns", columns: [[block], [emptyTextBlock()]] });
    return list;
  });
}

/** The text block read before this one, for the caret after a removal. */
export function previousTextBlock(blocks: readonly Block[], id: string): TextBlock | undefined {
  const texts = flattenBlocks(blocks).filter((b): b is TextBlock => b.type === "text");
  const index = texts.findIndex((b) => b.id === id);
  return index > 0 ? texts[index - 1] : undefined;
}

/** A block counts as empty when it shows no text and holds no box, table or picture. */
export function isBlankContent(content: string): boolean {
  return !/<(img|input|table|hr)\b/i.test(content) && markupToText(content).replace(/[\u200b\u00a0]/g, "").trim() === "";
}

const sizeSteps: readonly TextTag[] = ["p", "h3", "h2", "h1"];

/** "Increase Size" and "Decrease Size" step the tag through p, h3, h2, h1 and stop at the ends. */
export function stepTag(tag: TextTag, direction: 1 | -1): TextTag {
  const index = sizeSteps.indexOf(tag) + direction;
  return sizeSteps[Math.max(0, Math.min(sizeSteps.length - 1, index))] as TextTag;
}

export function findTextBlock(blocks: readonly Block[], id: string): TextBlock | undefined {
  return flattenBlocks(blocks).find((b): b is TextBlock => b.type === "text" && b.id === id);
}

export function stepBlockTag(blocks: readonly Block[], id: string, direction: 1 | -1): Block[] {
  const block = findTextBlock(blocks, id);
  return block ? updateText(blocks, id, { tag: stepTag(block.tag, direction) }) : [...blocks];
}

export type MenuChoice = TextTag | "checkbox" | "table" | "divider";

/** The "/" menu: a tag, a checkbox or a table in place of the block's markup, or a divider above it. */
export function applyMenuChoice(blocks: readonly Block[], id: string, choice: MenuChoice): Block[] {
  switch (choice) {
    case "divider":
      return insertBefore(blocks, id, { id: newBlockId(uniqueStamp()), type: "divider" });
    case "checkbox":
      return updateText(blocks, id, { content: CHECKBOX_MARKUP });
    case "table":
      return updateText(blocks, id, { content: blockTableMarkup(2, 2) });
    default:
      return updateText(blocks, id, { tag: choice });
  }
}
