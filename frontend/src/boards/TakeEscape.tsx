import { Layer, type LayerLevel } from "../shell";

/** While mounted, Escape goes to `onEscape` instead of the view or dialog around it. */
export function TakeEscape({ onEscape, level = "dashboard" }: { onEscape(): void; level?: LayerLevel }) {
  return (
    <Layer level={level} onEscape={onEscape}>
      {null}
    </Layer>
  );
}
