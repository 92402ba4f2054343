import { useRef, useState } from "react";

interface TagNameFieldProps {
  initial: string;
  /** Enter or leaving the field; resolves false when the name was refused, which keeps the field open. */
  onSubmit(name: string): Promise<boolean>;
  /** The field goes away: after a rename (with the typed name) or a cancel. */
  onClose(renamedTo?: string): void;
}

/** The sidebar's inline field for a tag's new name. */
export function TagNameField({ initial, onSubmit, onClose }: TagNameFieldProps) {
  const [name, setName] = useState(initial);
  // Enter, then the blur of the field going away: submit once.
  const busy = useRef(false);
  const finish = async (submit: boolean) => {
    if (busy.current) return;
    if (!submit || name === initial) return onClose();
    busy.current = true;
    const done = await onSubmit(name);
    busy.current = false;
    if (done) onClose(name);
  };
  return (
    <input
      autoFocus
      aria-label={`New name for tag ${initial}`}
      data-testid="tag-name"
      value={name}
      className="my-0.5 h-7 w-full rounded-md border border-white/15 bg-black/30 px-2 text-sm focus:ring-2 focus:ring-primary/70 focus:outline-none"
      onChange={(event) => setName(event.target.value)}
      onBlur={() => void finish(false)}
      onKeyDown={(event) => {
        if (event.key === "Enter") {
          event.preventDefault();
          void finish(true);
        }
        if (event.key === "Escape") {
          event.stopPropagation();
          void finish(false);
        }
      }}
    />
  );
}
