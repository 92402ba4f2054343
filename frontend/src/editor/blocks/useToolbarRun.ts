import { useCallback } from "react";
import { dispatchUiEvent } from "../../shell";
import type { ToolbarAction } from "../toolbar";
import { blockCommand } from "./blockCommands";
import { clearTextColor, editableOf, insertMarkup, runCommand } from "./caret";
import { splitIntoColumns, stepBlockTag, updateText } from "./edits";
import type { Block } from "./model";
import type { useBlockSelection } from "./useBlockSelection";

interface RunDeps {
  root: React.RefObject<HTMLElement | null>;
  selection: ReturnType<typeof useBlockSelection>;
  apply(edit: (blocks: Block[]) => Block[]): void;
  openNotePicker(): void;
}

/** Carries a toolbar choice out on the block that holds the selection. */
export function useToolbarRun({ root, selection, apply, openNotePicker }: RunDeps) {
  return useCallback(
    (action: ToolbarAction) => {
      const command = blockCommand(action);
      if (command.kind === "notePicker") return openNotePicker();
      if (command.kind === "createTask") {
        const text = selection.saved.current?.toString().trim() ?? "";
        if (text) dispatchUiEvent("corvella:create-task-from-selection", { text });
        return;
      }
      const id = selection.restore();
      if (!id) return;
      switch (command.kind) {
        case "tag":
          return apply((blocks) => updateText(blocks, id, { tag: command.tag }));
        case "step":
          return apply((blocks) => stepBlockTag(blocks, id, command.direction));
        case "columns":
          return apply((blocks) => splitIntoColumns(blocks, id));
        case "exec":
          return runCommand(command.command, command.value);
        case "html":
          return insertMarkup(command.html);
        case "clearColor": {
          const block = editableOf(root.current, id);
          return block && clearTextColor(block);
        }
      }
    },
    [root, selection, apply, openNotePicker],
  );
}
