import { sidebarWidthAt } from "./folderRules";

/** The strip on the sidebar's right edge. */
export function SidebarResizer({ onWidth }: { onWidth(width: number): void }) {
  return (
    <div
      role="separator"
      aria-orientation="vertical"
      title="Drag to resize, shrink to icons-only"
      className="absolute inset-y-0 -right-1 w-2 cursor-col-resize hover:bg-primary/40"
      onPointerDown={(event) => {
        event.preventDefault();
        const move = (e: PointerEvent) => onWidth(sidebarWidthAt(e.clientX));
        const up = () => {
          window.removeEventListener("pointermove", move);
          window.removeEventListener("pointerup", up);
        };
        window.addEventListener("pointermove", move);
        window.addEventListener("pointerup", up);
      }}
    />
  );
}
