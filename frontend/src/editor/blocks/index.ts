export { BlockEditor } from "./BlockEditor";
export { readBlocks } from "./read";
export { writeBlocks } from "./write";
export { BLOCK_MARKER, type Block, type ColumnsBlock, type DividerBlock, type TextBlock, type TextTag } from "./model";
