import { useRef, useState } from "react";

interface Props {
  initial?: string;
  indent?: number;
  /** Enter or leaving the field submits; an empty name does nothing. */
  onSubmit(name: string): void;
  /** The field goes away: after a submit or a cancel. */
  onClose(): void;
}

/** The sidebar's inline field for a new or renamed notebook. */
export function InlineName({ initial = "", indent = 6, onSubmit, onClose }: Props) {
  const [name, setName] = useState(initial);
  // Enter, then the blur of the field going away: submit once.
  const done = useRef(false);
  const finish = (submit: boolean) => {
    if (done.current) return;
    done.current = true;
    if (submit && name.trim() !== "") onSubmit(name.trim());
    onClose();
  };
  return (
    <input
      autoFocus
      aria-label="Notebook name"
      placeholder="Notebook name..."
      data-testid="notebook-name"
      value={name}
      style={{ marginLeft: indent }}
      className="my-0.5 h-7 w-[calc(100%-12px)] rounded-md border border-white/15 bg-black/30 px-2 text-sm focus:outline-none focus:ring-2 focus:ring-primary/70"
      onChange={(event) => setName(event.target.value)}
      onBlur={() => finish(true)}
      onKeyDown={(event) => {
        if (event.key === "Enter") finish(true);
        if (event.key === "Escape") {
          event.stopPropagation();
          finish(false);
        }
      }}
    />
  );
}
