import { useRef, useState } from "react";
import { TakeEscape } from "./TakeEscape";

interface CardTitleProps {
  text: string;
  editing: boolean;
  onRename(text: string): void;
  onStop(): void;
}

/** The title, or its rename field: Enter or leaving with text renames, Escape cancels. */
export function CardTitle({ text, editing, onRename, onStop }: CardTitleProps) {
  if (!editing) return <p className="font-[Georgia,serif] text-[14px] italic leading-snug break-words text-white" data-testid="card-title">{text}</p>;
  // A field of its own, so each rename starts from the card's title as it is now.
  return <RenameField text={text} onRename={onRename} onStop={onStop} />;
}

function RenameField({ text, onRename, onStop }: Omit<CardTitleProps, "editing">) {
  const [draft, setDraft] = useState(text);
  // Enter, Escape and the blur that may follow either end the field once.
  const ended = useRef(false);
  const end = (rename: boolean) => {
    if (ended.current) return;
    ended.current = true;
    if (rename && draft.trim()) onRename(draft);
    onStop();
  };
  return (
    <>
      <TakeEscape onEscape={() => end(false)} />
      <input
        autoFocus
        aria-label="Task title"
        data-testid="card-rename"
        value={draft}
        onChange={(e) => setDraft(e.target.value)}
        onKeyDown={(e) => e.key === "Enter" && end(true)}
        onBlur={() => end(true)}
        onClick={(e) => e.stopPropagation()}
        className="w-full rounded border border-white/20 bg-black/40 px-1 py-0.5 text-sm text-white focus:outline-none focus:ring-2 focus:ring-primary"
      />
    </>
  );
}
