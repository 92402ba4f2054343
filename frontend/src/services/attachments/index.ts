// Files the user gives the app (pasted or dropped images, notebook icons) are
// stored as attachments; when the host cannot store one, the data URL itself
// is kept so that nothing the user gave is lost.
import { App, isHostUnavailable } from "../host";

function readAsDataUrl(file: File): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error ?? new Error("read failed"));
    reader.readAsDataURL(file);
  });
}

/** The attachment's path, or the file as a data URL when the host could not store it. */
export async function storeFile(file: File, extension: string): Promise<string> {
  const dataUrl = await readAsDataUrl(file);
  try {
    const path = await App.SaveAttachment(dataUrl, extension);
    if (path) return path;
    throw new Error("the host gave no path");
  } catch (error) {
    console.error("save attachment:", error);
    return dataUrl;
  }
}

/**
 * The desktop clipboard's image stored as an attachment, for pastes whose
 * event carries none (the real window's page sees no image data); null when
 * the clipboard holds no image or there is no host to ask.
 */
export async function storeClipboardImage(): Promise<string | null> {
  try {
    return (await App.PasteClipboardImage()) || null;
  } catch (error) {
    if (isHostUnavailable(error)) return null;
    throw error;
  }
}

/**
 * An image file the user chooses in the host's dialog, stored as an
 * attachment: its path, or null when cancelled. Without a host the caller
 * asks the page for a file instead ("unavailable").
 */
export async function chooseStoredImage(): Promise<string | null | "unavailable"> {
  try {
    return (await App.InsertImageDialog()) || null;
  } catch (error) {
    if (isHostUnavailable(error)) return "unavailable";
    throw error;
  }
}

/** An image file dropped on the real window, stored as an attachment by its local path: the attachment's path. */
export async function storeDroppedImage(path: string): Promise<string> {
  return App.StoreImageFile(path);
}
