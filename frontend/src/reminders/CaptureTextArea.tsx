import type { RefObject } from "react";
import { captureKey } from "./captureRules";

interface CaptureTextAreaProps {
  fieldRef: RefObject<HTMLTextAreaElement | null>;
  text: string;
  onText: (text: string) => void;
  onSave: () => void;
  className: string;
  rows?: number;
}

/** Enter saves and Shift+Enter breaks the line; Escape reaches the form through its layer. */
export function CaptureTextArea({ fieldRef, text, onText, onSave, className, rows }: CaptureTextAreaProps) {
  return (
    <textarea
      ref={fieldRef}
      rows={rows}
      className={`resize-none bg-transparent text-[15px] text-white placeholder:text-white/40 focus:outline-none ${className}`}
      placeholder="Quick note... (Enter to save, Shift+Enter for a new line)"
      aria-label="Quick note"
      value={text}
      data-testid="quick-capture-text"
      onChange={(event) => onText(event.target.value)}
      onKeyDown={(event) => {
        if (event.nativeEvent.isComposing || captureKey(event) !== "save") return;
        event.preventDefault();
        onSave();
      }}
    />
  );
}

export const captureHint = <span className="text-xs text-white/40">Enter - save · Esc - cancel</span>;
