import { Clipboard, Copy, MousePointerSquareDashed, Scissors, Undo2 } from "lucide-react";
import { Fragment, useEffect, useState } from "react";
import { Layer } from "../shell";
import { runEditItem, runSuggestion, type EditItem, type MenuTarget } from "./editActions";
import { clampMenu, editTargetOf, MENU_WIDTH } from "./editRules";
import { lookUpMisspelling, wordSpotAt, type Misspelling } from "./spelling";

const items = [
  { id: "undo", label: "Undo", Icon: Undo2, separator: true },
  { id: "cut", label: "Cut", Icon: Scissors, separator: false },
  { id: "copy", label: "Copy", Icon: Copy, separator: false },
  { id: "paste", label: "Paste", Icon: Clipboard, separator: true },
  { id: "select-all", label: "Select All", Icon: MousePointerSquareDashed, separator: false },
] as const satisfies readonly { id: EditItem; label: string; Icon: unknown; separator: boolean }[];

type Open = MenuTarget & { left: number; top: number; misspelling: Misspelling | null };

const itemClass = "flex w-full items-center gap-2 rounded-md px-3 py-1.5 text-left hover:bg-white/10 focus-visible:bg-white/10 focus-visible:outline-none";

/** Replaces the web view's own menu on text fields; everywhere else the default stays. */
export function EditContextMenu() {
  const [open, setOpen] = useState<Open | null>(null);

  useEffect(() => {
    const onMenu = (event: MouseEvent) => {
      const target = editTargetOf(event.target);
      if (!target) return;
      event.preventDefault();
      const selection = window.getSelection();
      const range = target.kind === "editable" && selection && selection.rangeCount > 0 ? selection.getRangeAt(0).cloneRange() : null;
      const opened: Open = { target, range, misspelling: null, ...clampMenu(event.clientX, event.clientY, window.innerWidth, window.innerHeight) };
      setOpen(opened);
      // The dictionaries answer after the menu is up; their suggestions join it when it is still the same menu.
      const spot = wordSpotAt(target, event.clientX, event.clientY);
      if (spot)
        void lookUpMisspelling(spot).then((misspelling) => misspelling && setOpen((now) => (now === opened ? { ...opened, misspelling } : now)));
    };
    window.addEventListener("contextmenu", onMenu);
    return () => window.removeEventListener("contextmenu", onMenu);
  }, []);

  return open ? <MenuPanel menu={open} onClose={() => setOpen(null)} /> : null;
}

function MenuPanel({ menu, onClose }: { menu: Open; onClose(): void }) {
  useEffect(() => {
    // Any scroll moves the field away from the menu; a target that leaves the page has nothing to edit.
    const observer = new MutationObserver(() => !menu.target.element.isConnected && onClose());
    observer.observe(document.body, { childList: true, subtree: true });
    window.addEventListener("scroll", onClose, true);
    return () => {
      observer.disconnect();
      window.removeEventListener("scroll", onClose, true);
    };
  }, [menu, onClose]);

  const run = (item: EditItem) => {
    onClose();
    runEditItem(item, menu);
  };
  const suggest = (misspelling: Misspelling, word: string) => {
    onClose();
    runSuggestion(menu, misspelling.spot, word);
  };
  return (
    <Layer level="editMenu" onEscape={onClose}>
      <div className="fixed inset-0" data-testid="edit-menu-backdrop" onMouseDown={onClose} onContextMenu={(e) => e.preventDefault()} />
      <div role="menu" aria-label="Edit" data-testid="edit-menu" style={{ left: menu.left, top: menu.top, width: MENU_WIDTH }} className="fixed rounded-lg border border-white/10 bg-sidebar p-1 text-sm text-foreground shadow-2xl">
        {menu.misspelling && <Suggestions misspelling={menu.misspelling} onPick={suggest} />}
        {items.map(({ id, label, Icon, separator }) => (
          <Fragment key={id}>
            <button type="button" role="menuitem" tabIndex={-1} className={itemClass} onMouseDown={(e) => e.preventDefault()} onClick={() => run(id)}>
              <Icon className="size-4 text-foreground/50" aria-hidden />
              {label}
            </button>
            {separator && <hr className="my-1 border-white/10" />}
          </Fragment>
        ))}
      </div>
    </Layer>
  );
}

function Suggestions({ misspelling, onPick }: { misspelling: Misspelling; onPick(misspelling: Misspelling, word: string): void }) {
  return (
    <div role="group" aria-label={`Spelling suggestions for ${misspelling.spot.word}`} data-testid="spelling-suggestions">
      {misspelling.suggestions.length === 0 ? (
        <div role="menuitem" aria-disabled="true" className="px-3 py-1.5 text-foreground/50">
          No suggestions
        </div>
      ) : (
        misspelling.suggestions.map((word) => (
          <button key={word} type="button" role="menuitem" tabIndex={-1} className={`${itemClass} font-semibold`} onMouseDown={(e) => e.preventDefault()} onClick={() => onPick(misspelling, word)}>
            {word}
          </button>
        ))
      )}
      <hr className="my-1 border-white/10" />
    </div>
  );
}
