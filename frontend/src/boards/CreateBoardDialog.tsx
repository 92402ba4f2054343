import { useState } from "react";
import { Modal, primaryButton, secondaryButton, textField } from "../shell";

export function CreateBoardDialog({ onCreate, onClose }: { onCreate(name: string): void; onClose(): void }) {
  const [name, setName] = useState("");
  const create = () => {
    if (!name.trim()) return;
    onCreate(name.trim());
    setName("");
    onClose();
  };
  return (
    <Modal label="Create New Board" onClose={onClose} testId="create-board">
      <h2 className="mb-3 text-lg font-semibold">Create New Board</h2>
      <input autoFocus aria-label="Board name" placeholder="Enter board name..." value={name} onChange={(e) => setName(e.target.value)} onKeyDown={(e) => e.key === "Enter" && create()} className={textField} />
      <div className="mt-4 flex justify-end gap-2">
        <button type="button" className={secondaryButton} onClick={onClose}>
          Cancel
        </button>
        <button type="button" className={primaryButton} onClick={create}>
          Create Board
        </button>
      </div>
    </Modal>
  );
}
