import { useState } from "react";
import type { FolderRow } from "../data";
import { AllProjectsDialog, RenameProjectDialog, type FoldersState } from "../folders";
import { confirmAction } from "../shell";

interface Props {
  folders: FoldersState;
  open: boolean;
  hoverFolderId: string | null;
  onClose(): void;
  /** A click on a project: the same rule as a click on its tab. */
  onChoose(id: string): void;
  onCreate(): void;
}

/** "All Projects" with its rename and delete dialogs. */
export function FolderDialogs({ folders, open, hoverFolderId, onClose, onChoose, onCreate }: Props) {
  const [renaming, setRenaming] = useState<FolderRow | null>(null);
  const askDelete = async (folder: FolderRow) => {
    const yes = await confirmAction(`Are you sure you want to delete the project "${folder.name}"?`, { title: "Delete Project", confirmLabel: "Delete", danger: true });
    if (yes && (await folders.remove(folder.id))) onClose();
  };
  return (
    <>
      {open && (
        <AllProjectsDialog
          folders={folders.folders}
          activeFolderId={folders.activeFolderId}
          hoverFolderId={hoverFolderId}
          onChoose={(id) => {
            onClose();
            onChoose(id);
          }}
          onCreate={() => {
            onClose();
            onCreate();
          }}
          onRename={setRenaming}
          onDelete={(folder) => void askDelete(folder)}
          onClose={onClose}
        />
      )}
      {renaming && <RenameProjectDialog name={renaming.name} onRename={(name) => folders.rename(renaming.id, name)} onClose={() => setRenaming(null)} />}
    </>
  );
}
