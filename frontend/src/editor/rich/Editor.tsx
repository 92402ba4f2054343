import { useRef } from "react";
import { cleanupAfterEdit, settleCellPlaceholder } from "../content";
import { SelectionToolbar } from "../toolbar";
import type { EditorProps } from "../types";
import { BlockGrip } from "./BlockGrip";
import { handleClick } from "./clicks";
import { copySelection, pasteInto } from "./clipboard";
import { handleKey } from "./handleKey";
import { insertImageAtCaret } from "./images";
import { caretAt, caretInto, rangeIn } from "./selection";
import { TableMenu } from "./TableMenu";
import { useBlockDrag } from "./useBlockDrag";
import { useColumnResize } from "./useColumnResize";
import { useContentSync } from "./useContentSync";
import { useDroppedImages } from "./useDroppedImages";
import { useEditorHandle } from "./useEditorHandle";
import { useSelectionWatch } from "./useSelectionWatch";
import { useToolbarActions } from "./useToolbarActions";

const CLEANUP_KEYS = new Set(["Enter", "Backspace", "Delete"]);

/** The rich-text editor: an editable area on the web view's own editing commands. */
export function Editor({ initialContent, latestContent, onChange, onEdit, placeholder = "Start typing...", onSave, onSubmit, onRequestLinkMode, spellCheck, ref }: EditorProps) {
  const { root, empty, emit, typed, flush, run, busy } = useContentSync(latestContent ?? (() => initialContent), onChange, onEdit);
  const frame = useRef<HTMLDivElement>(null);
  const watch = useSelectionWatch(root, frame);
  const drag = useBlockDrag(frame, root, emit);
  const resize = useColumnResize(emit);
  useDroppedImages(root, emit);
  const cleanupDue = useRef(false);
  useEditorHandle(ref, { root, saved: watch.saved, quiet: watch.quiet, emit, flush, run });
  const actions = useToolbarActions({ root, watch, run, emit, requestLinkMode: onRequestLinkMode });

  const onInput = () => {
    if (busy.current || !root.current) return;
    if (cleanupDue.current) {
      cleanupDue.current = false;
      const line = cleanupAfterEdit(root.current);
      if (line && line !== root.current) caretInto(line, false);
    }
    const at = rangeIn(root.current);
    if (at?.collapsed && at.startContainer.nodeType === Node.TEXT_NODE) {
      const offset = settleCellPlaceholder(at.startContainer as Text, at.startOffset);
      if (offset !== null) caretAt(at.startContainer, offset);
    }
    typed();
  };
  const onKeyDown = (event: React.KeyboardEvent) => {
    if (!root.current) return;
    cleanupDue.current = CLEANUP_KEYS.has(event.key);
    handleKey(root.current, event, { onSave, onSubmit, run, insertImage: () => insertImageAtCaret(root.current!, emit) });
  };
  return (
    <div ref={frame} className="relative min-h-full" onMouseLeave={drag.hideGrip}>
      {empty && (
        <div aria-hidden data-testid="editor-placeholder" className="pointer-events-none absolute top-4 left-8 text-foreground/40 select-none">
          {placeholder}
        </div>
      )}
      <div
        ref={root}
        contentEditable
        suppressContentEditableWarning
        role="textbox"
        aria-multiline
        aria-label="Note content"
        aria-placeholder={placeholder}
        data-testid="rich-editor"
        spellCheck={spellCheck !== false}
        className="note-content min-h-full py-4 pr-4 pl-8 outline-none"
        onInput={onInput}
        onKeyDown={onKeyDown}
        onBlur={flush}
        onClick={(event) => handleClick(root.current!, event.nativeEvent) && emit()}
        onCopy={(event) => copySelection(root.current!, event.nativeEvent, false)}
        onCut={(event) => copySelection(root.current!, event.nativeEvent, true)}
        onPaste={(event) => run(() => pasteInto(root.current!, event.nativeEvent, emit))}
        onDragOver={drag.onDragOver}
        onDrop={drag.onDrop}
        onMouseMove={(event) => {
          resize.onMouseMove(event);
          drag.showGripAt(event);
        }}
        onMouseDown={resize.onMouseDown}
      />
      {drag.grip && <BlockGrip place={drag.grip} onDragStart={drag.onGripDragStart} onDragEnd={drag.onGripDragEnd} />}
      {watch.table && <TableMenu top={watch.table.top} onCommand={actions.onTableCommand} />}
      <SelectionToolbar anchor={watch.anchor} active={watch.active} onAction={actions.onAction} onDismiss={actions.onDismiss} />
    </div>
  );
}
