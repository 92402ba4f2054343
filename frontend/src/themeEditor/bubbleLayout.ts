// The selection bubble's layout as the editor tab changes it: each edit keeps the other half as stored.
import type { ToolbarItemId, ToolbarLayout } from "../editor";

export const bubbleLabels: Record<ToolbarItemId, string> = {
  bold: "Bold",
  italic: "Italic",
  underline: "Underline",
  textColor: "Text color",
  highlight: "Highlight",
  h1: "Heading 1",
  h2: "Heading 2",
  h3: "Heading 3",
  paragraph: "Normal text",
  justifyLeft: "Align left",
  justifyCenter: "Align center",
  justifyRight: "Align right",
  fontsizeUp: "Larger text",
  fontsizeDown: "Smaller text",
  fontFamily: "Font family",
  ul: "Bullet list",
  ol: "Numbered list",
  checklist: "Checklist",
  quote: "Quote",
  code: "Code",
  link: "Link",
  noteLink: "Link note",
  emoji: "Emoji",
  insertColumns: "Columns",
  insertTable: "Table",
  insertImage: "Image",
};

export function moveItem(layout: ToolbarLayout, from: number, to: number): ToolbarLayout {
  const order = [...layout.order];
  const [moved] = order.splice(from, 1);
  if (moved === undefined || to < 0 || to > order.length) return layout;
  order.splice(to, 0, moved);
  return { ...layout, order };
}

export function setShown(layout: ToolbarLayout, id: ToolbarItemId, shown: boolean): ToolbarLayout {
  const disabled = layout.disabled.filter((d) => d !== id);
  return { ...layout, disabled: shown ? disabled : [...disabled, id] };
}
