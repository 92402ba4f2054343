import { useState } from "react";
import { MAX_NAME } from "./folderRules";

interface Props {
  onCreate(name: string): Promise<boolean>;
  onClose(): void;
}

/** The tabs bar's inline form; an empty name just closes it. */
export function CreateProjectForm({ onCreate, onClose }: Props) {
  const [name, setName] = useState("");
  const trimmed = name.trim();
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
        className="h-7 w-36 rounded-md border border-white/15 bg-black/30 px-2 text-sm focus:outline-none focus:ring-2 focus:ring-primary/70"
      />
      <button type="button" className="rounded-md px-2 py-1 text-xs text-foreground/70 hover:bg-white/10" onClick={onClose}>
        Cancel
      </button>
      <button
        type="submit"
        disabled={trimmed === "" || trimmed.length > MAX_NAME}
        className="rounded-md bg-primary px-2 py-1 text-xs font-medium text-black disabled:opacity-40"
      >
        Create
      </button>
    </form>
  );
}
