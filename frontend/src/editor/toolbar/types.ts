// The selection toolbar's contract. The toolbar draws the items in the stored
// layout, runs its own popups (palettes, font list, emoji picker, table grid,
// link field) and reports only the finished choice; the editor that shows it
// carries the choice out on its own content.

export const toolbarItemIds = [
  "bold",
  "italic",
  "underline",
  "textColor",
  "highlight",
  "h1",
  "h2",
  "h3",
  "paragraph",
  "justifyLeft",
  "justifyCenter",
  "justifyRight",
  "fontsizeUp",
  "fontsizeDown",
  "fontFamily",
  "ul",
  "ol",
  "checklist",
  "quote",
  "code",
  "link",
  "noteLink",
  "emoji",
  "insertColumns",
  "insertTable",
  "insertImage",
] as const;

export type ToolbarItemId = (typeof toolbarItemIds)[number];

/** Items that need nothing but a click. */
export type PlainItemId = Exclude<
  ToolbarItemId,
  "textColor" | "highlight" | "fontFamily" | "checklist" | "link" | "emoji" | "insertTable"
>;

export type ToolbarAction =
  | { id: PlainItemId }
  | { id: "textColor" | "highlight"; color: string | "clear" }
  | { id: "fontFamily"; family: string }
  | { id: "checklist"; color: string }
  | { id: "link"; url: string }
  | { id: "emoji"; emoji: string }
  | { id: "insertTable"; rows: number; cols: number }
  /** The fixed button after the configurable items. */
  | { id: "createTask" };

export interface SelectionToolbarProps {
  /** Where the selection is, in viewport coordinates; null hides the toolbar. */
  anchor: DOMRect | null;
  onAction(action: ToolbarAction): void;
  /** Items drawn as active (bold at the caret, inside a heading, ...). */
  active: ReadonlySet<ToolbarItemId>;
  /** Closing a popup or pressing Escape inside the toolbar gives the focus back to the editor. */
  onDismiss?: (() => void) | undefined;
  /** The items the owner can carry out; others are not drawn. All of them when absent. */
  offers?: ((id: ToolbarItemId) => boolean) | undefined;
}
