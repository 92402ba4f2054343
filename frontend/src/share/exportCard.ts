// Card to PNG, then to a file or to the system's share function.
import { toBlob } from "html-to-image";

/** Twice the on-screen pixel size; corners left transparent. */
export async function renderCardPng(card: HTMLElement): Promise<Blob | null> {
  return toBlob(card, { pixelRatio: 2, cacheBust: true });
}

export const pngFileName = (now: number): string => `corvella-${now}.png`;

/**
 * The desktop window serves the UI under its own scheme and saves downloads
 * itself, through the save dialog; it then says where the file went (or
 * nothing, when the user cancels).
 */
export const windowSavesDownloads = (): boolean => window.location.protocol === "app:";

export function offerDownload(blob: Blob, fileName: string): void {
  const url = URL.createObjectURL(blob);
  const link = document.createElement("a");
  link.href = url;
  link.download = fileName;
  document.body.append(link);
  link.click();
  link.remove();
  // The save may still be reading the address: let it go a little later.
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

export type ShareOutcome = "shared" | "unsupported";

export async function shareCard(blob: Blob): Promise<ShareOutcome> {
  const file = new File([blob], "corvella-card.png", { type: "image/png" });
  const data = { files: [file], title: "My Corvella", text: "Check out this note!" };
  if (typeof navigator.share !== "function" || (typeof navigator.canShare === "function" && !navigator.canShare(data))) return "unsupported";
  await navigator.share(data);
  return "shared";
}
