// Image files from a paste or a drop: stored as attachments, inline as a data URL when that fails.
import { imageExtension, imageMarkup } from "../content";
import { storeFile } from "../../services/attachments";
import { insertBlocks } from "./insertCommands";
import { restoreSelection } from "./selection";

export function imageFiles(data: DataTransfer | null): File[] {
  if (!data) return [];
  const files = Array.from(data.files ?? []);
  // Some engines list pasted images only among the items.
  if (files.length === 0) {
    for (const item of Array.from(data.items ?? [])) {
      const file = item.kind === "file" ? item.getAsFile() : null;
      if (file) files.push(file);
    }
  }
  return files.filter((file) => file.type.startsWith("image/"));
}

export function imageSource(file: File): Promise<string> {
  return storeFile(file, imageExtension(file.name, file.type));
}

/** Inserts the images, in order, where `at` was when the files arrived. */
export async function insertImages(root: HTMLElement, files: File[], at: Range | null, onInserted: () => void): Promise<void> {
  const sources: string[] = [];
  for (const file of files) {
    try {
      sources.push(await imageSource(file));
    } catch (error) {
      console.error("read image:", error);
    }
  }
  if (sources.length === 0 || !root.isConnected) return;
  restoreSelection(root, at);
  insertBlocks(root, sources.map(imageMarkup).join(""));
  onInserted();
}
