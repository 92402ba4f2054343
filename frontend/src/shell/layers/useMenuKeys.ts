import { useEffect, useLayoutEffect, type KeyboardEvent, type RefObject } from "react";
import { focusableIn } from "./Layer";

const menuItems = (menu: HTMLElement | null): HTMLElement[] =>
  menu ? [...menu.querySelectorAll<HTMLElement>('[role="menuitem"]:not(:disabled):not([aria-disabled="true"])')] : [];

/** Where each key sends focus, from the focused item's place (-1: none yet) among `count` items. */
function target(key: string, at: number, count: number): number | null {
  if (key === "ArrowDown") return (at + 1) % count;
  if (key === "ArrowUp") return at <= 0 ? count - 1 : at - 1;
  if (key === "Home") return 0;
  if (key === "End") return count - 1;
  return null;
}

/** Arrow keys (wrapping), Home and End move focus between the menu items inside the element that handles the key. */
export function menuKeyDown(event: KeyboardEvent<HTMLElement>): void {
  const items = menuItems(event.currentTarget);
  const next = items.length ? target(event.key, items.indexOf(document.activeElement as HTMLElement), items.length) : null;
  if (next === null) return;
  event.preventDefault();
  items[next]?.focus();
}

/**
 * For a menu that is mounted while open: its first item takes focus, so the
 * arrow keys work at once (again whenever `view` changes, for menus with
 * sub-panels), and focus goes back where it was when the menu closes and
 * nothing else took it.
 */
export function useMenuFocus(menu: RefObject<HTMLElement | null>, view?: unknown): void {
  // A layout effect, so focus goes back while the menu and the control that
  // opened it are still drawn as they were: that control may hide with the menu.
  useLayoutEffect(() => {
    const before = document.activeElement;
    const node = menu.current;
    return () => {
      const active = document.activeElement;
      const lost = !active || active === document.body || node?.contains(active);
      if (lost && before instanceof HTMLElement && before.isConnected) before.focus();
    };
  }, [menu]);
  useEffect(() => {
    const node = menu.current;
    // A sub-panel without items (an icon grid, say) starts at its first control.
    if (node) (menuItems(node)[0] ?? focusableIn(node)[0])?.focus();
  }, [menu, view]);
}
