import { useRef, useState } from "react";
import { Layer, menuKeyDown, useMenuFocus, useOutsidePress } from "../shell";
import type { FolderRow } from "../data";
import type { IconSize } from "./folderIcons";
import { moveTargets } from "./folderRules";
import { IconPanel } from "./IconPanel";

interface Props {
  folder: FolderRow;
  folders: readonly FolderRow[];
  canNest: boolean;
  onSubNotebook(): void;
  onRename(): void;
  onIcon(icon: string | null): void;
  onIconImage(file: File): void;
  onIconSize(size: IconSize): void;
  onMoveTo(parentId: string | null): void;
  onDelete(): void;
  onClose(): void;
}

const item = "block w-full rounded px-2 py-1 text-left text-sm hover:bg-white/10 focus-visible:bg-white/10 focus-visible:outline-none";

/** A notebook row's menu: the items, or one of its two sub-panels. */
export function NotebookMenu(p: Props) {
  const [panel, setPanel] = useState<"items" | "icon" | "move">("items");
  const root = useRef<HTMLDivElement>(null);
  // The row's own options button toggles the menu itself.
  const ownButton = (target: Element) => target.closest("[data-notebook-options]")?.getAttribute("data-notebook-options") === p.folder.id;
  useOutsidePress(root, true, p.onClose, ownButton);
  useMenuFocus(root, panel);
  const pick = (fn: () => void) => () => {
    fn();
    p.onClose();
  };
  return (
    <div ref={root} role="menu" aria-label={`Notebook ${p.folder.name}`} data-testid="notebook-menu" onKeyDown={menuKeyDown} className="absolute top-full right-1 z-20 max-h-72 w-52 overflow-y-auto rounded-lg border border-white/10 bg-sidebar p-1 shadow-xl">
      <Layer level="dashboard" onEscape={p.onClose}>
        {null}
      </Layer>
      {panel === "items" && (
        <>
          {p.canNest && <button type="button" role="menuitem" className={item} onClick={pick(p.onSubNotebook)}>New sub-notebook</button>}
          <button type="button" role="menuitem" className={item} onClick={pick(p.onRename)}>Rename</button>
          <button type="button" role="menuitem" className={item} onClick={() => setPanel("icon")}>Change icon</button>
          <button type="button" role="menuitem" className={item} onClick={() => setPanel("move")}>Move to...</button>
          <button type="button" role="menuitem" className={`${item} text-red-400`} onClick={pick(p.onDelete)}>Delete</button>
        </>
      )}
      {panel === "icon" && (
        // A size keeps the panel open, so the user sees the change and can pick an icon too.
        <IconPanel folder={p.folder} onSize={p.onIconSize} onIcon={(icon) => pick(() => p.onIcon(icon))()} onImage={(file) => pick(() => p.onIconImage(file))()} />
      )}
      {panel === "move" && (
        <>
          <button type="button" role="menuitem" className={item} onClick={pick(() => p.onMoveTo(null))}>— Top level —</button>
          {moveTargets(p.folders, p.folder.id).map(({ folder, depth }) => (
            <button key={folder.id} type="button" role="menuitem" className={item} style={{ paddingLeft: 8 + (depth - 1) * 12 }} onClick={pick(() => p.onMoveTo(folder.id))}>
              {folder.name}
            </button>
          ))}
        </>
      )}
    </div>
  );
}
