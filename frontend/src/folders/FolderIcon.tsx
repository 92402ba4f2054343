import { useState, type ReactNode } from "react";
import type { FolderRow } from "../data";
import { iconShape, iconSizeOf } from "./folderIcons";

interface Props {
  folder: Pick<FolderRow, "icon" | "icon_size">;
  /** What shows when the folder has no icon. */
  fallback: ReactNode;
}

/** A folder's emoji or image in its size's box. */
export function FolderIcon({ folder, fallback }: Props) {
  const shape = iconShape(folder.icon);
  const { box, emoji } = iconSizeOf(folder);
  // An image that cannot load (a removed attachment, no network) shows the glyph, not a broken picture.
  const [failed, setFailed] = useState<string | null>(null);
  if (shape.kind === "none" || (shape.kind === "image" && failed === shape.src)) return fallback;
  if (shape.kind === "image") {
    return (
      <img src={shape.src} alt="" data-testid="folder-icon" draggable={false} onError={() => setFailed(shape.src)} className="shrink-0 rounded-sm object-cover" style={{ width: box, height: box }} />
    );
  }
  return (
    <span data-testid="folder-icon" aria-hidden="true" className="flex shrink-0 items-center justify-center leading-none" style={{ width: box, height: box, fontSize: emoji }}>
      {shape.text}
    </span>
  );
}
