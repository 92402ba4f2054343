import { useState } from "react";
import { Modal, primaryButton, secondaryButton, textField } from "../shell";
import { nameError } from "./folderRules";

interface Props {
  name: string;
  onRename(name: string): Promise<boolean>;
  onClose(): void;
}

export function RenameProjectDialog({ name: initial, onRename, onClose }: Props) {
  const [name, setName] = useState(initial);
  const error = nameError(name);
  return (
    <Modal label="Rename Project" testId="rename-project" onClose={onClose}>
      <form
        onSubmit={(event) => {
          event.preventDefault();
          if (!error) void onRename(name).then((done) => done && onClose());
        }}
      >
        <h2 className="mb-3 text-base font-semibold">Rename Project</h2>
        <input autoFocus aria-label="Folder name" placeholder="Folder name" aria-invalid={error !== null} className={textField} value={name} onChange={(e) => setName(e.target.value)} />
        {error && (
          <p role="alert" className="mt-1 text-xs text-red-400">
            {error}
          </p>
        )}
        <div className="mt-4 flex justify-end gap-2">
          <button type="button" className={secondaryButton} onClick={onClose}>
            Cancel
          </button>
          <button type="submit" className={primaryButton} disabled={error !== null}>
            Rename
          </button>
        </div>
      </form>
    </Modal>
  );
}
