// Image files dropped on the real window arrive by path, not as Files: the
// editor takes them when they were let go over it, and ignores them otherwise.
import { useUiEvent } from "../../shell";
import { insertDroppedImages } from "./images";
import { rangeFromPoint } from "./selection";

export function useDroppedImages(root: React.RefObject<HTMLElement | null>, changed: () => void): void {
  useUiEvent("corvella:images-dropped", ({ paths, x, y }) => {
    const area = root.current;
    const under = document.elementFromPoint(x, y);
    if (!area || !under || !area.contains(under)) return;
    void insertDroppedImages(area, paths, rangeFromPoint(x, y), changed);
  });
}
