import { useLayoutEffect, useRef } from "react";
import { sanitizeMarkup } from "../../services/markup";
import { isBlankContent } from "./edits";
import type { TextBlock } from "./model";

const tagStyle = {
  p: "text-base",
  h1: "text-3xl font-bold",
  h2: "text-2xl font-bold",
  h3: "text-xl font-semibold",
} as const;

interface EditableTextProps {
  block: TextBlock;
  focused: boolean;
  onInput(html: string): void;
  onKeyDown(event: React.KeyboardEvent<HTMLElement>): void;
  onFocus(): void;
  onBlur(): void;
}

/** One text block's editable area; typed markup flows out, outside changes flow in. */
export function EditableText({ block, focused, onInput, onKeyDown, onFocus, onBlur }: EditableTextProps) {
  const ref = useRef<HTMLElement>(null);
  const Tag = block.tag;
  // Only content that did not come from typing here is written back in, so the caret stays put.
  useLayoutEffect(() => {
    const element = ref.current;
    if (element && element.innerHTML !== block.content) element.innerHTML = sanitizeMarkup(block.content);
  }, [block.content, block.tag]);

  return (
    <div className="relative">
      <Tag
        ref={ref as React.Ref<HTMLHeadingElement & HTMLParagraphElement>}
        contentEditable
        suppressContentEditableWarning
        data-block-id={block.id}
        data-testid="block-text"
        className={`${tagStyle[block.tag]} min-h-[1.5em] break-words outline-none`}
        onInput={(e) => onInput(e.currentTarget.innerHTML)}
        onKeyDown={onKeyDown}
        onFocus={onFocus}
        onBlur={onBlur}
        onClick={(e) => {
          // A ticked box keeps its state in the markup, which is what gets stored.
          const target = e.target;
          if (target instanceof HTMLInputElement && target.type === "checkbox") {
            if (target.checked) target.setAttribute("checked", "true");
            else target.removeAttribute("checked");
            onInput(e.currentTarget.innerHTML);
          }
        }}
      />
      {focused && isBlankContent(block.content) && (
        <span aria-hidden className="pointer-events-none absolute top-0 left-0 text-white/35">
          Type &apos;/&apos; for commands
        </span>
      )}
    </div>
  );
}
