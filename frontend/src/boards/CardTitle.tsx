import { useState } from "react";
import { TakeEscape } from "./TakeEscape";

interface CardTitleProps {
  text: string;
  editing: boolean;
  onRename(text: string): void;
  onStop(): void;
}

/** The title, or its rename field: Enter or leaving with text renames, Escape cancels. */
export function CardTitle({ text, editing, onRename, onStop }: CardTitleProps) {
  const [draft, setDraft] = useState(text);
  if (!editing) return <p className="font-[Georgia,serif] text-[14px] italic leading-snug break-words text-white" data-testid="card-title">{text}</p>;
  const commit = () => {
    if (draft.trim()) onRename(draft);
    onStop();
  };
  return (
    <>
      <TakeEscape onEscape={onStop} />
      <input
        autoFocus
        aria-label="Task title"
        data-testid="card-rename"
        value={draft}
        onChange={(e) => setDraft(e.target.value)}
        onKeyDown={(e) => e.key === "Enter" && commit()}
        onBlur={commit}
        onClick={(e) => e.stopPropagation()}
        className="w-full rounded border border-white/20 bg-black/40 px-1 py-0.5 text-sm text-white focus:outline-none focus:ring-2 focus:ring-primary"
      />
    </>
  );
}
