import {
  AArrowDown, AArrowUp, AlignCenter, AlignLeft, AlignRight, Baseline, Bold, Code, Columns2, FileSymlink, Heading1, Heading2,
  Heading3, Highlighter, ImagePlus, Italic, Link, List, ListChecks, ListOrdered, Pilcrow, Quote, Smile, Table, Type, Underline,
  type LucideIcon,
} from "lucide-react";
import type { PlainItemId, ToolbarItemId } from "./types";

/** The popup an item opens instead of acting at once. */
export type PopupKind = "textColor" | "highlight" | "checklist" | "fontFamily" | "emoji" | "insertTable" | "link";

export interface ToolbarItem {
  tooltip: string;
  group: number;
  icon: LucideIcon;
  popup?: PopupKind;
}

export const toolbarItems: Record<ToolbarItemId, ToolbarItem> = {
  bold: { tooltip: "Bold", group: 0, icon: Bold },
  italic: { tooltip: "Italic", group: 0, icon: Italic },
  underline: { tooltip: "Underline", group: 0, icon: Underline },
  textColor: { tooltip: "Text Color", group: 1, icon: Baseline, popup: "textColor" },
  highlight: { tooltip: "Highlight", group: 1, icon: Highlighter, popup: "highlight" },
  h1: { tooltip: "Heading 1", group: 2, icon: Heading1 },
  h2: { tooltip: "Heading 2", group: 2, icon: Heading2 },
  h3: { tooltip: "Heading 3", group: 2, icon: Heading3 },
  paragraph: { tooltip: "Normal Text", group: 2, icon: Pilcrow },
  justifyLeft: { tooltip: "Align Left", group: 2, icon: AlignLeft },
  justifyCenter: { tooltip: "Align Center", group: 2, icon: AlignCenter },
  justifyRight: { tooltip: "Align Right", group: 2, icon: AlignRight },
  fontsizeUp: { tooltip: "Increase Size", group: 2, icon: AArrowUp },
  fontsizeDown: { tooltip: "Decrease Size", group: 2, icon: AArrowDown },
  fontFamily: { tooltip: "Font Family", group: 2, icon: Type, popup: "fontFamily" },
  ul: { tooltip: "Bullet List", group: 3, icon: List },
  ol: { tooltip: "Ordered List", group: 3, icon: ListOrdered },
  checklist: { tooltip: "Checklist Color", group: 4, icon: ListChecks, popup: "checklist" },
  quote: { tooltip: "Quote", group: 5, icon: Quote },
  code: { tooltip: "Code", group: 5, icon: Code },
  link: { tooltip: "Link", group: 5, icon: Link, popup: "link" },
  noteLink: { tooltip: "Link Note", group: 5, icon: FileSymlink },
  emoji: { tooltip: "Emoji", group: 5, icon: Smile, popup: "emoji" },
  insertColumns: { tooltip: "2 Columns", group: 6, icon: Columns2 },
  insertTable: { tooltip: "Insert Table", group: 6, icon: Table, popup: "insertTable" },
  insertImage: { tooltip: "Insert image… (Ctrl+Shift+I)", group: 6, icon: ImagePlus },
};

export type ToolbarEntry = { kind: "item"; id: ToolbarItemId } | { kind: "divider"; key: string };

/** The drawn items with a divider wherever the group changes. */
export function toolbarEntries(visible: readonly ToolbarItemId[]): ToolbarEntry[] {
  const entries: ToolbarEntry[] = [];
  visible.forEach((id, index) => {
    const before = visible[index - 1];
    if (before && toolbarItems[before].group !== toolbarItems[id].group) entries.push({ kind: "divider", key: `divider-${id}` });
    entries.push({ kind: "item", id });
  });
  return entries;
}

/** Items that act at once, without a popup. */
export const isPlainItem = (id: ToolbarItemId): id is PlainItemId => toolbarItems[id].popup === undefined;
