export { SelectionToolbar } from "./SelectionToolbar";
export { readToolbarLayout, saveToolbarLayout, normalizeToolbarLayout, visibleItems, TOOLBAR_LAYOUT_KEY, type ToolbarLayout } from "./layout";
export { toolbarItems, type ToolbarItem } from "./items";
export { defaultPalettes, readPalette, writePalette, paletteKeys, type PaletteEntry, type PaletteKind } from "./palettes";
export { toolbarItemIds, type PlainItemId, type SelectionToolbarProps, type ToolbarAction, type ToolbarItemId } from "./types";
export { activeItems, commandState } from "./activeItems";
