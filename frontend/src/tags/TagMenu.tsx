import { useRef } from "react";
import { Layer, menuKeyDown, useMenuFocus, useOutsidePress } from "../shell";

interface TagMenuProps {
  name: string;
  onRename(): void;
  onDelete(): void;
  onClose(): void;
}

const item = "block w-full rounded px-2 py-1 text-left text-sm hover:bg-white/10 focus-visible:bg-white/10 focus-visible:outline-none";

/** A sidebar tag's menu: rename it or delete it on every note. */
export function TagMenu({ name, onRename, onDelete, onClose }: TagMenuProps) {
  const root = useRef<HTMLDivElement>(null);
  // The row's own options button toggles the menu itself.
  const ownButton = (target: Element) => target.closest("[data-tag-options]")?.getAttribute("data-tag-options") === name;
  useOutsidePress(root, true, onClose, ownButton);
  useMenuFocus(root);
  const pick = (fn: () => void) => () => {
    onClose();
    fn();
  };
  return (
    <div ref={root} role="menu" aria-label={`Tag ${name}`} data-testid="tag-menu" onKeyDown={menuKeyDown} className="absolute top-full right-1 z-20 w-44 rounded-lg border border-white/10 bg-sidebar p-1 shadow-xl">
      <Layer level="dashboard" onEscape={onClose}>
        {null}
      </Layer>
      <button type="button" role="menuitem" className={item} onClick={pick(onRename)}>
        Rename
      </button>
      <button type="button" role="menuitem" className={`${item} text-red-400`} onClick={pick(onDelete)}>
        Delete
      </button>
    </div>
  );
}
