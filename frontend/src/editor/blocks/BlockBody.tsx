import { X } from "lucide-react";
import { useBlockActions } from "./blockContext";
import { BlockList } from "./BlockList";
import { EditableText } from "./EditableText";
import type { Block } from "./model";

/** What a block shows: its text, a divider with its remove button, or its columns side by side. */
export function BlockBody({ block }: { block: Block }) {
  const actions = useBlockActions();
  switch (block.type) {
    case "text":
      return (
        <EditableText
          block={block}
          focused={actions.focusedId === block.id}
          onInput={(html) => actions.onInput(block.id, html)}
          onKeyDown={(event) => actions.onKeyDown(block.id, event)}
          onFocus={() => actions.onFocusChange(block.id)}
          onBlur={() => actions.onFocusChange(null)}
        />
      );
    case "divider":
      return (
        <div className="group/divider relative py-1" data-testid="block-divider">
          <hr className="my-4 border-t-4 border-gray-600" />
          <button
            type="button"
            title="Remove divider"
            aria-label="Remove divider"
            onClick={() => actions.remove(block.id)}
            className="absolute top-1/2 right-0 -translate-y-1/2 rounded-md px-1.5 text-white/60 opacity-0 group-hover/divider:opacity-100 hover:bg-white/10 focus-visible:opacity-100"
          >
            <X size={14} />
            <span className="sr-only">✕</span>
          </button>
        </div>
      );
    case "columns":
      return (
        <div className="flex w-full gap-4" data-testid="block-columns">
          {block.columns.map((column, index) => (
            <div key={column[0]?.id ?? index} className="flex min-w-0 flex-1 flex-col gap-2">
              <BlockList blocks={column} />
            </div>
          ))}
        </div>
      );
  }
}
