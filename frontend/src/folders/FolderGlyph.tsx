import { Folder } from "lucide-react";
import type { FolderRow } from "../data";
import { folderColor } from "./folderRules";

/** A folder glyph in the folder's colour (neutral when it has none). */
export function FolderGlyph({ folder, className = "size-4" }: { folder: Pick<FolderRow, "color">; className?: string }) {
  return <Folder aria-hidden="true" className={`shrink-0 ${className}`} style={{ color: folderColor(folder) }} fill="currentColor" fillOpacity={0.25} />;
}
