import { EllipsisVertical, X } from "lucide-react";
import { useRef, useState } from "react";
import { menuKeyDown, useMenuFocus } from "../../shell";
import { EscapeLayer } from "./EscapeLayer";
import { ToolButton } from "./ToolButton";

interface CompactMenuProps {
  pinned: boolean;
  canCopyLink: boolean;
  onClose(): void;
  onOpenFind(): void;
  onCopyLink(): void;
  onTogglePin(): void;
  onShare(): void;
}

/** Narrow windows have no room for the tools column; the main tools sit here. */
export function CompactMenu({ pinned, canCopyLink, onClose, onOpenFind, onCopyLink, onTogglePin, onShare }: CompactMenuProps) {
  const [open, setOpen] = useState(false);
  const items: [string, () => void][] = [
    ["Search in note", onOpenFind],
    ["Share as Image", onShare],
  ];
  if (canCopyLink) items.push(["Copy Note Link", onCopyLink]);
  items.push([pinned ? "Unpin note" : "Pin note", onTogglePin]);
  return (
    <div
      className="relative flex items-center gap-1 sm:hidden"
      onBlur={(event) => {
        if (!event.currentTarget.contains(event.relatedTarget)) setOpen(false);
      }}
    >
      <ToolButton icon={EllipsisVertical} label="Note menu" onClick={() => setOpen(!open)} active={open} testId="note-compact-menu" />
      <ToolButton icon={X} label="Close (Esc)" onClick={onClose} testId="note-close-compact" />
      {open && <EscapeLayer onEscape={() => setOpen(false)} />}
      {open && (
        <MenuItems
          items={items}
          onPick={(run) => {
            setOpen(false);
            run();
          }}
        />
      )}
    </div>
  );
}

function MenuItems({ items, onPick }: { items: [string, () => void][]; onPick(run: () => void): void }) {
  const menu = useRef<HTMLUListElement>(null);
  useMenuFocus(menu);
  return (
    <ul ref={menu} role="menu" aria-label="Note menu" onKeyDown={menuKeyDown} className="absolute top-10 right-0 z-10 w-44 rounded-lg border border-white/10 bg-sidebar py-1 text-sm shadow-xl">
      {items.map(([label, run]) => (
        <li key={label} role="none">
          <button type="button" role="menuitem" className="w-full px-3 py-2 text-left hover:bg-white/10 focus-visible:bg-white/10 focus-visible:outline-none" onClick={() => onPick(run)}>
            {label}
          </button>
        </li>
      ))}
    </ul>
  );
}
