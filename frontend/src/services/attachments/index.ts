// Files the user gives the app (pasted or dropped images, notebook icons) are
// stored as attachments; when the host cannot store one, the data URL itself
// is kept so that nothing the user gave is lost.
import { App } from "../host";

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
