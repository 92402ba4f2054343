import { useState, type RefObject } from "react";
import { toast } from "sonner";
import { offerDownload, pngFileName, renderCardPng, shareCard, windowSavesDownloads } from "./exportCard";

/** "Download PNG" and "Share"; one export at a time. */
export function useCardExport(card: RefObject<HTMLDivElement | null>) {
  const [busy, setBusy] = useState(false);

  const run = async (work: (blob: Blob | null) => Promise<void> | void) => {
    if (busy || !card.current) return;
    setBusy(true);
    try {
      await work(await renderCardPng(card.current));
    } catch (thrown) {
      // A dismissed share sheet is the user's choice, not a failure.
      if (!(thrown instanceof DOMException && thrown.name === "AbortError")) {
        console.error("Failed to generate image:", thrown);
        toast.error("Failed to generate image");
      }
    } finally {
      setBusy(false);
    }
  };

  const download = () =>
    run((blob) => {
      if (!blob) throw new Error("no image data");
      offerDownload(blob, pngFileName(Date.now()));
      if (!windowSavesDownloads()) toast.success("Image saved successfully");
    });

  const share = () =>
    run(async (blob) => {
      if (!blob) {
        toast.error("Failed to generate image blob");
        return;
      }
      if ((await shareCard(blob)) === "shared") toast.success("Shared successfully");
      else toast.error("Web Share API is not supported in your browser. Download instead.");
    });

  return { busy, download, share };
}
