// Images into a note: files from a paste or a drop, the desktop clipboard's
// image, a file chosen in a dialog, files dropped on the real window by path. Each is stored as an attachment (inline as
// a data URL when the host cannot store a file the page holds).
import { toast } from "sonner";
import { imageMarkup } from "../content";
import { chooseStoredImage, storeClipboardImage, storeDroppedImage, storeFile } from "../../services/attachments";
import { imageFileProblem, keptImageExtension } from "./imageRules";
import { insertBlocks } from "./insertCommands";
import { rangeIn, restoreSelection } from "./selection";

/** Every file the transfer carries; some engines list pasted files only among the items. */
export function transferFiles(data: DataTransfer | null): File[] {
  if (!data) return [];
  const files = Array.from(data.files ?? []);
  if (files.length === 0) {
    for (const item of Array.from(data.items ?? [])) {
      const file = item.kind === "file" ? item.getAsFile() : null;
      if (file) files.push(file);
    }
  }
  return files;
}

/** Whether a paste carries nothing the page can read: then only the host can see the clipboard's image. */
export function pasteCarriesNothing(data: DataTransfer): boolean {
  return transferFiles(data).length === 0 && data.getData("text/html") === "" && data.getData("text/plain") === "";
}

function insertSources(root: HTMLElement, sources: string[], at: Range | null, onInserted: () => void): void {
  if (sources.length === 0 || !root.isConnected) return;
  restoreSelection(root, at);
  insertBlocks(root, sources.map(imageMarkup).join(""));
  onInserted();
}

// The host names its step first ("insert image: ..."); the toast says it once.
const reasonOf = (error: unknown) => (error instanceof Error ? error.message : String(error)).replace(/^(insert|paste|store) image: /, "");

const failed = (what: string, error: unknown) => {
  console.error(`${what}:`, error);
  toast.error(`Could not insert the image: ${reasonOf(error)}`);
};

/** Inserts the image files, in order, where `at` was when they arrived; files that are not images are named in a toast. */
export async function insertImageFiles(root: HTMLElement, files: File[], at: Range | null, onInserted: () => void): Promise<void> {
  const sources: string[] = [];
  for (const file of files) {
    const problem = imageFileProblem(file);
    if (problem) {
      toast.error(problem);
      continue;
    }
    try {
      sources.push(await storeFile(file, keptImageExtension(file) ?? "png"));
    } catch (error) {
      failed("read image", error);
    }
  }
  insertSources(root, sources, at, onInserted);
}

/** Image files the real window was handed by path, stored and inserted in order where `at` was; a refused file is named in a toast. */
export async function insertDroppedImages(root: HTMLElement, paths: string[], at: Range | null, onInserted: () => void): Promise<void> {
  const sources: string[] = [];
  for (const path of paths) {
    try {
      sources.push(await storeDroppedImage(path));
    } catch (error) {
      console.error("store dropped image:", error);
      toast.error(`Could not insert ${path.split("/").pop() || path}: ${reasonOf(error)}`);
    }
  }
  insertSources(root, sources, at, onInserted);
}

/** The desktop clipboard's image, for a paste whose event carried nothing. */
export async function insertClipboardImage(root: HTMLElement, at: Range | null, onInserted: () => void): Promise<void> {
  try {
    const path = await storeClipboardImage();
    if (path) insertSources(root, [path], at, onInserted);
  } catch (error) {
    failed("paste image", error);
  }
}

const ACCEPT = "image/png,image/jpeg,image/gif,image/webp,image/avif,image/bmp,image/x-icon";

/** Without a host the page's own file chooser gives the file. */
function pickFileInPage(): Promise<File[]> {
  return new Promise((resolve) => {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = ACCEPT;
    input.addEventListener("change", () => resolve(Array.from(input.files ?? [])));
    input.addEventListener("cancel", () => resolve([]));
    input.click();
  });
}

/** "Insert image…": the desktop's file dialog, the image stored and inserted where `at` was. */
export async function chooseAndInsertImage(root: HTMLElement, at: Range | null, onInserted: () => void): Promise<void> {
  try {
    const chosen = await chooseStoredImage();
    if (chosen === "unavailable") return insertImageFiles(root, await pickFileInPage(), at, onInserted);
    if (chosen) insertSources(root, [chosen], at, onInserted);
  } catch (error) {
    failed("insert image", error);
  }
}

/** "Insert image…" from the toolbar or its key: the image goes where the caret is now. */
export const insertImageAtCaret = (root: HTMLElement, onInserted: () => void) =>
  void chooseAndInsertImage(root, rangeIn(root)?.cloneRange() ?? null, onInserted);
