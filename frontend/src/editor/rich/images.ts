// Image files from a paste or a drop: stored as attachments, inline as a data URL when that fails.
import { imageExtension, imageMarkup } from "../content";
import { App } from "../../services/host";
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

function readAsDataUrl(file: File): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error ?? new Error("read failed"));
    reader.readAsDataURL(file);
  });
}

export async function imageSource(file: File): Promise<string> {
  const dataUrl = await readAsDataUrl(file);
  try {
    const path = await App.SaveAttachment(dataUrl, imageExtension(file.name, file.type));
    if (path) return path;
    throw new Error("no path");
  } catch (error) {
    console.error("save attachment:", error);
    return dataUrl;
  }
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
