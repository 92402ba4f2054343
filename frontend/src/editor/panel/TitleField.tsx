import { useRef, useState } from "react";
import { sanitizeMarkup } from "../../services/markup";
import { SelectionToolbar } from "../toolbar";
import { actsOnTitle, stripBidiControls } from "./titleCommands";
import { useTitleSelection } from "./useTitleSelection";

interface TitleFieldProps {
  /** Read when the field mounts; the panel remounts it for another note. */
  initialTitle: string;
  empty: boolean;
  invalid: boolean;
  spellCheck: boolean;
  onChange(markup: string): void;
  onBlur(): void;
  /** Enter: the title is one line, so the caret moves on to the editor. */
  onEnter(): void;
}

function caretToEnd(node: HTMLElement): void {
  const range = document.createRange();
  range.selectNodeContents(node);
  range.collapse(false);
  window.getSelection()?.removeAllRanges();
  window.getSelection()?.addRange(range);
}

export function TitleField({ initialTitle, empty, invalid, spellCheck, onChange, onBlur, onEnter }: TitleFieldProps) {
  const field = useRef<HTMLDivElement>(null);
  const [initial] = useState(() => sanitizeMarkup(initialTitle));
  const selection = useTitleSelection(field);

  const onInput = (event: React.FormEvent<HTMLDivElement>) => {
    const node = event.currentTarget;
    const clean = stripBidiControls(node.innerHTML);
    if (clean !== node.innerHTML) {
      // eslint-disable-next-line no-restricted-syntax -- the field's own markup, less its direction controls
      node.innerHTML = clean;
      caretToEnd(node);
    }
    // An emptied field keeps a stray line break; that is no title.
    onChange(node.textContent === "" && !node.querySelector("img") ? "" : clean);
  };

  const onKeyDown = (event: React.KeyboardEvent) => {
    if (event.key !== "Enter" || event.ctrlKey || event.metaKey) return;
    event.preventDefault();
    onEnter();
  };

  const onPaste = (event: React.ClipboardEvent) => {
    event.preventDefault();
    const text = event.clipboardData.getData("text/plain").replace(/\s*[\r\n]+\s*/g, " ");
    document.execCommand("insertText", false, text);
  };

  return (
    <div className="relative min-w-0 flex-1" {...selection.focusWithin}>
      <div
        ref={field}
        role="textbox"
        aria-label="Title"
        aria-placeholder="Title"
        aria-invalid={invalid}
        contentEditable
        suppressContentEditableWarning
        spellCheck={spellCheck}
        dir="ltr"
        data-testid="note-title-input"
        data-empty={empty}
        // eslint-disable-next-line no-restricted-syntax -- sanitised once, when the field mounts
        dangerouslySetInnerHTML={{ __html: initial }}
        onInput={onInput}
        onKeyDown={onKeyDown}
        onPaste={onPaste}
        onBlur={onBlur}
        className={
          "overflow-x-auto border-b-2 py-1 text-2xl font-medium whitespace-nowrap outline-none " +
          "data-[empty=true]:before:text-foreground/30 data-[empty=true]:before:content-['Title'] " +
          (invalid ? "border-red-500" : "border-transparent focus:border-white/10")
        }
      />
      <SelectionToolbar anchor={selection.anchor} active={selection.active} onAction={selection.run} onDismiss={selection.dismiss} offers={actsOnTitle} />
    </div>
  );
}
