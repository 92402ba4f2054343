import { MoreHorizontal, Plus, X } from "lucide-react";
import { useRef, useState } from "react";
import type { FolderRow } from "../data";
import { menuKeyDown, Modal, useMenuFocus } from "../shell";
import { FolderGlyph } from "./FolderGlyph";

interface Props {
  folders: readonly FolderRow[];
  activeFolderId: string | null;
  hoverFolderId: string | null;
  onChoose(id: string): void;
  onCreate(): void;
  onRename(folder: FolderRow): void;
  onDelete(folder: FolderRow): void;
  onClose(): void;
}

const headerButton = "rounded-md p-1.5 text-foreground/70 hover:bg-white/10 focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary";

/** Every project in a grid; also the project chooser of the move shortcut. */
export function AllProjectsDialog(p: Props) {
  const [menuFor, setMenuFor] = useState<string | null>(null);
  return (
    <Modal label="All Projects" testId="all-projects" onClose={p.onClose} className="w-[460px]">
      <header className="mb-4 flex items-center justify-between">
        <h2 className="text-base font-semibold">All Projects</h2>
        <div id="tour-encryption" className="flex gap-1">
          <button type="button" className={`${headerButton} flex items-center gap-1 text-sm`} onClick={p.onCreate}>
            <Plus className="size-4" /> Create new project
          </button>
          <button type="button" aria-label="Close" className={headerButton} onClick={p.onClose}>
            <X className="size-4" />
          </button>
        </div>
      </header>
      {p.folders.length === 0 && <p className="py-6 text-center text-sm text-foreground/50">No projects yet</p>}
      <ul className="grid max-h-[60vh] grid-cols-2 gap-2 overflow-y-auto">
        {p.folders.map((folder) => {
          const on = folder.id === p.activeFolderId || folder.id === p.hoverFolderId;
          return (
            <li key={folder.id} className={`group relative flex items-center rounded-lg ${on ? "bg-white/15" : "hover:bg-white/10"}`}>
              <button type="button" data-testid="project-choice" className="flex min-w-0 flex-1 items-center gap-2 px-3 py-2 text-left text-sm" onClick={() => p.onChoose(folder.id)}>
                <FolderGlyph folder={folder} />
                <span className="truncate">{folder.name}</span>
              </button>
              <button
                type="button"
                aria-label={`Options for ${folder.name}`}
                aria-expanded={menuFor === folder.id}
                className={`${headerButton} mr-1 opacity-0 group-hover:opacity-100 focus-visible:opacity-100 aria-expanded:opacity-100`}
                onClick={() => setMenuFor(menuFor === folder.id ? null : folder.id)}
              >
                <MoreHorizontal className="size-4" />
              </button>
              {menuFor === folder.id && <ProjectMenu name={folder.name} onRename={() => p.onRename(folder)} onDelete={() => p.onDelete(folder)} />}
            </li>
          );
        })}
      </ul>
    </Modal>
  );
}

const menuItem = "w-full rounded px-2 py-1 text-left text-sm hover:bg-white/10 focus-visible:bg-white/10 focus-visible:outline-none";

function ProjectMenu({ name, onRename, onDelete }: { name: string; onRename(): void; onDelete(): void }) {
  const menu = useRef<HTMLDivElement>(null);
  useMenuFocus(menu);
  return (
    <div ref={menu} role="menu" aria-label={`Project ${name}`} onKeyDown={menuKeyDown} className="absolute top-full right-0 z-10 w-32 rounded-lg border border-white/10 bg-sidebar p-1 shadow-xl">
      <button type="button" role="menuitem" className={menuItem} onClick={onRename}>
        Rename
      </button>
      <button type="button" role="menuitem" className={`${menuItem} text-red-400`} onClick={onDelete}>
        Delete
      </button>
    </div>
  );
}
