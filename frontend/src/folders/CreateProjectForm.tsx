import { useState } from "react";
import { MAX_NAME, nameError } from "./folderRules";

interface Props {
  onCreate(name: string): Promise<boolean>;
  onClose(): void;
}

/** The tabs bar's inline form; an empty name just closes it. */
export function CreateProjectForm({ onCreate, onClose }: Props) {
  const [name, setName] = useState("");
  const trimmed = name.trim();
  // Only a name that is too long is wrong here: an empty one closes the form.
  const tooLong = trimmed.length > MAX_NAME ? nameError(trimmed) : null;
  const submit = async () => {
    if (trimmed === "") return onClose();
    if (await onCreate(trimmed)) onClose();
  };
  return (
    <form
      className="flex shrink-0 items-center gap-1"
      data-testid="create-project-form"
      onSubmit={(event) => {
        event.preventDefault();
        void submit();
      }}
    >
      <span className="relative">
      <input
        autoFocus
        aria-label="Folder name"
        placeholder="Folder name"
        data-testid="create-project-name"
        value={name}
        onChange={(event) => setName(event.target.value)}
        onKeyDown={(event) => {
          if (event.key !== "Escape") return;
          event.stopPropagation();
          onClose();
        }}
        aria-invalid={tooLong !== null}
        aria-describedby={tooLong ? "create-project-error" : undefined}
        className="h-7 w-36 rounded-md border border-white/15 bg-black/30 px-2 text-sm focus:outline-none focus:ring-2 focus:ring-primary/70 aria-invalid:border-red-400"
      />
      {tooLong && (
        <span id="create-project-error" role="alert" data-testid="create-project-error" className="absolute top-full left-0 z-10 mt-1 rounded bg-sidebar px-2 py-1 text-xs whitespace-nowrap text-red-400 shadow">
          {tooLong}
        </span>
      )}
      </span>
      <button type="button" className="rounded-md px-2 py-1 text-xs text-foreground/70 hover:bg-white/10" onClick={onClose}>
        Cancel
      </button>
      <button
        type="submit"
        disabled={tooLong !== null}
        className="rounded-md bg-primary px-2 py-1 text-xs font-medium text-primary-foreground disabled:opacity-40"
      >
        Create
      </button>
    </form>
  );
}
