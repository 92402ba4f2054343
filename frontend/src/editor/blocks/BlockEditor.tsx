import { useCallback, useRef, useState } from "react";
import { markupToText } from "../../services/markup";
import { SelectionToolbar, type ToolbarItemId } from "../toolbar";
import type { BlockEditorProps, NoteSummary } from "../types";
import { BlockActionsContext, type BlockActions } from "./blockContext";
import { BlockList } from "./BlockList";
import { noteLinkMarkup } from "./blockMarkup";
import { BlockMenu } from "./BlockMenu";
import { editableOf, focusAtEnd, insertMarkup } from "./caret";
import { applyMenuChoice, insertAfter, removeBlock, updateText, type MenuChoice } from "./edits";
import { emptyTextBlock } from "./model";
import { moveByStep } from "./move";
import { NotePicker } from "./NotePicker";
import { useBlockDrag } from "./useBlockDrag";
import { useBlockKeys } from "./useBlockKeys";
import { useBlocks } from "./useBlocks";
import { useBlockSelection } from "./useBlockSelection";
import { useFocusRequest } from "./useFocusRequest";
import { useToolbarRun } from "./useToolbarRun";

/** The block editor: text blocks, dividers and column groups that can be dragged around. */
export function BlockEditor({ initialContent, onChange, notes }: BlockEditorProps) {
  const { blocks, apply, current } = useBlocks(initialContent, onChange);
  const root = useRef<HTMLDivElement>(null);
  const [focusedId, setFocusedId] = useState<string | null>(null);
  const [menu, setMenu] = useState<{ id: string; at: { left: number; top: number } } | null>(null);
  const [picking, setPicking] = useState(false);
  const focusLater = useFocusRequest(root, blocks);
  const drag = useBlockDrag(apply);
  const selection = useBlockSelection(root);
  const openMenu = useCallback((id: string, at: { left: number; top: number }) => setMenu({ id, at }), []);
  const onKeyDown = useBlockKeys({ current, apply, focusLater, openMenu });
  const openNotePicker = useCallback(() => setPicking(true), []);
  const runAction = useToolbarRun({ root, selection, apply, openNotePicker });

  const addBelow = (id: string) => {
    const block = emptyTextBlock();
    apply((list) => insertAfter(list, id, block));
    focusLater(block.id);
  };
  const append = () => {
    const block = emptyTextBlock();
    apply((list) => [...list, block]);
    focusLater(block.id);
  };
  const choose = (choice: MenuChoice) => {
    if (!menu) return;
    setMenu(null);
    apply((list) => applyMenuChoice(list, menu.id, choice));
    focusLater(menu.id);
  };
  const closeMenu = () => {
    setMenu(null);
    if (menu) focusAtEnd(editableOf(root.current, menu.id));
  };
  const closePicker = () => {
    setPicking(false);
    selection.restore();
  };
  const linkNote = (note: NoteSummary) => {
    setPicking(false);
    const text = selection.saved.current?.toString() ?? "";
    if (selection.restore()) insertMarkup(noteLinkMarkup(note.id, text, markupToText(note.title)));
  };

  const actions: BlockActions = {
    focusedId,
    drag: drag.state,
    onInput: (id, html) => apply((list) => updateText(list, id, { content: html })),
    onKeyDown,
    onFocusChange: setFocusedId,
    addBelow,
    remove: (id) => apply((list) => removeBlock(list, id)),
    moveStep: (id, step) => {
      apply((list) => moveByStep(list, id, step));
      focusLater(id, "grip");
    },
    startDrag: drag.start,
    dragOver: drag.over,
    drop: drag.drop,
    endDrag: drag.end,
  };

  return (
    <BlockActionsContext.Provider value={actions}>
      <div ref={root} data-testid="block-editor" className="flex min-h-full flex-col py-4 pr-4 pl-2 text-foreground">
        <BlockList blocks={blocks} />
        <div data-testid="block-editor-tail" className="min-h-24 flex-1 cursor-text" onClick={append} />
      </div>
      {menu && <BlockMenu at={menu.at} onChoose={choose} onClose={closeMenu} />}
      {picking && <NotePicker notes={notes} onPick={linkNote} onClose={closePicker} />}
      <SelectionToolbar
        anchor={menu || picking ? null : (selection.shown?.anchor ?? null)}
        active={selection.shown?.active ?? noneActive}
        onAction={runAction}
        onDismiss={selection.dismiss}
        offers={offeredInBlocks}
      />
    </BlockActionsContext.Provider>
  );
}

const noneActive = new Set<never>();
// Images go into the rich editor only.
const offeredInBlocks = (id: ToolbarItemId) => id !== "insertImage";
