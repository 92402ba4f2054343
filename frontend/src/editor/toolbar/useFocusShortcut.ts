import { useEffect, type RefObject } from "react";

/** Alt+F10 moves focus from the editor into the floating toolbar, the usual key for reaching an editor's toolbar. */
export function useFocusShortcut(ref: RefObject<HTMLElement | null>, shown: boolean): void {
  useEffect(() => {
    if (!shown) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "F10" || !event.altKey) return;
      const first = ref.current?.querySelector<HTMLElement>("[data-toolbar-button]");
      if (!first) return;
      event.preventDefault();
      first.focus();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [ref, shown]);
}
