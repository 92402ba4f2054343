// The note content format: stored form ↔ editable markup, and the pure pieces
// of the rich-text editor's commands.
export { toStoredContent } from "./storeTransform";
export { toEditorMarkup } from "./loadTransform";
export { FONT_SIZES, stepFontSize } from "./fontSize";
export { checkboxMarkup, firstCheckboxShape, recordCheckboxState, setCheckboxShape, toggleEmojiMark, uncheckAll } from "./checkboxes";
export {
  CELL_CLASS,
  TABLE_CLASS,
  nearRightEdge,
  runTableCommand,
  settleCellPlaceholder,
  setCellWidth,
  tableBorder,
  tableFromTexts,
  tableMarkup,
  tableTexts,
  type TableCommand,
} from "./tables";
export { imageExtension, planPaste, plainTextMarkup, type PastePlan } from "./paste";
export { BLOCK_SELECTOR, blockAt, dropZoneAt, moveBlock, type BoxLike, type DropZone } from "./blockMove";
export { cleanupAfterEdit } from "./cleanup";
export { lineAt, type LineInfo } from "./lines";
export { countOccurrences, findOccurrence } from "./find";
export { PLACEHOLDER, highlightColor, settlePlaceholder, type StyleKind } from "./inlineStyle";
export {
  DEFAULT_CHECK_COLOR,
  DIVIDER,
  EMPTY_LINE,
  NOTE_LINK_PREFIX,
  columnsMarkup,
  copyWrapper,
  escapeAttr,
  escapeText,
  imageMarkup,
  noteLinkMarkup,
} from "./markup";
export { LINE_BLOCKS_FROM, splitTopLevelLines } from "./lineBlocks";
