import { useEffect, useLayoutEffect, useRef, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { layerZ, pushLayer, type LayerLevel } from "./layerStack";

interface LayerProps {
  level: LayerLevel;
  /** Called when Escape reaches this layer first; without it Escape passes through. */
  onEscape?: (() => void) | undefined;
  children: ReactNode;
}

/** Renders its children in a portal at the level's place on the z-order scale. */
export function Layer({ level, onEscape, children }: LayerProps) {
  const handle = useRef<ReturnType<typeof pushLayer> | null>(null);

  useLayoutEffect(() => {
    handle.current = pushLayer(level);
    return () => handle.current?.remove();
  }, [level]);

  useLayoutEffect(() => {
    handle.current?.update(onEscape);
  }, [onEscape]);

  return createPortal(
    <div data-corvella-overlay data-layer={level} style={{ position: "relative", zIndex: layerZ[level] }}>
      {children}
    </div>,
    document.body,
  );
}

const focusable =
  'button:not([disabled]), input:not([disabled]), [href], select:not([disabled]), textarea:not([disabled]), [contenteditable="true"], [tabindex]:not([tabindex="-1"])';

/** Tab, also as WebKitGTK reports Shift+Tab: key "Unidentified" on the Tab key's code. */
export function isTabKey(event: KeyboardEvent): boolean {
  return event.key === "Tab" || event.code === "Tab";
}

export function focusableIn(panel: HTMLElement): HTMLElement[] {
  return [...panel.querySelectorAll<HTMLElement>(focusable)];
}

/**
 * Moves focus into the panel when it mounts (unless something inside already
 * took it) and back to where it was when it unmounts; Tab stays inside.
 */
export function useFocusTrap(panel: React.RefObject<HTMLElement | null>): void {
  useEffect(() => {
    const before = document.activeElement;
    const node = panel.current;
    if (node && !node.contains(document.activeElement)) (focusableIn(node)[0] ?? node).focus();
    const onKey = (event: KeyboardEvent) => {
      if (isTabKey(event) && node) keepFocusInside(node, event);
    };
    node?.addEventListener("keydown", onKey);
    return () => {
      node?.removeEventListener("keydown", onKey);
      if (before instanceof HTMLElement && before.isConnected) before.focus();
    };
  }, [panel]);
}

function keepFocusInside(panel: HTMLElement, event: KeyboardEvent): void {
  const items = focusableIn(panel);
  const first = items[0];
  const last = items[items.length - 1];
  if (!first || !last) return;
  if (event.shiftKey && document.activeElement === first) {
    last.focus();
    event.preventDefault();
  } else if (!event.shiftKey && document.activeElement === last) {
    first.focus();
    event.preventDefault();
  }
}
