import { useState } from "react";
import { Modal, primaryButton, secondaryButton, textField } from "../shell";
import { TagChooser } from "./TagChooser";
import type { TagCount } from "./tagRules";

export type TagCommand = "filter" | "rename";

interface TagCommandDialogProps {
  command: TagCommand;
  tags: readonly TagCount[];
  onFilter(name: string): void;
  /** Resolves false when the new name was refused; the dialog stays open. */
  onRename(from: string, to: string): Promise<boolean>;
  onClose(): void;
}

/** The palette's "Filter by tag…" and "Rename tag…": choose a tag, and for a rename type its new name. */
export function TagCommandDialog({ command, tags, onFilter, onRename, onClose }: TagCommandDialogProps) {
  const [renaming, setRenaming] = useState<string | null>(null);
  const [name, setName] = useState("");
  const title = command === "filter" ? "Filter by tag" : renaming === null ? "Rename tag" : `Rename tag "${renaming}"`;
  const choose = (tag: string) => {
    if (command === "filter") {
      onFilter(tag);
      onClose();
    } else {
      setRenaming(tag);
      setName(tag);
    }
  };
  return (
    <Modal label={title} testId="tag-command" onClose={onClose} className="w-[420px]">
      <h2 className="mb-3 text-base font-semibold">{title}</h2>
      {renaming === null ? (
        <TagChooser tags={tags} onChoose={choose} />
      ) : (
        <form
          onSubmit={(event) => {
            event.preventDefault();
            void onRename(renaming, name).then((done) => done && onClose());
          }}
        >
          <input autoFocus aria-label="New name" data-testid="tag-new-name" className={textField} value={name} onChange={(event) => setName(event.target.value)} />
          <div className="mt-4 flex justify-end gap-2">
            <button type="button" className={secondaryButton} onClick={onClose}>
              Cancel
            </button>
            <button type="submit" className={primaryButton}>
              Rename
            </button>
          </div>
        </form>
      )}
    </Modal>
  );
}
