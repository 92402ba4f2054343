import { ImageOff } from "lucide-react";
import { useState, type RefObject } from "react";
import { toast } from "sonner";
import { App } from "../../services/host";
import { hasRemoteImages, pointAtStoredCopies, remoteAddresses } from "./remoteImages";

interface RemoteImagesBarProps {
  /** The note's markup as it stands, to tell whether the bar is needed. */
  content: string;
  /** Holds the editor whose markup the stored copies go into. */
  frame: RefObject<HTMLElement | null>;
}

/**
 * A quiet bar over a note that points at images on other servers: they stay
 * blocked, and "Download into this note" has the host fetch each one once and
 * keeps the copies with the note. Nothing is fetched without that click.
 */
export function RemoteImagesBar({ content, frame }: RemoteImagesBarProps) {
  const [busy, setBusy] = useState(false);
  if (!hasRemoteImages(content)) return null;

  const download = async () => {
    const root = frame.current;
    if (!root || busy) return;
    setBusy(true);
    const addresses = remoteAddresses(root);
    const stored = new Map<string, string>();
    let failures = 0;
    for (const address of addresses) {
      try {
        stored.set(address, await App.DownloadImage(address));
      } catch (error) {
        failures += 1;
        console.error(`Download of ${address} failed:`, error);
      }
    }
    // The editors save what their own input events report.
    const editables = new Set(pointAtStoredCopies(root, stored).map((element) => element.closest("[contenteditable]")));
    for (const editable of editables) editable?.dispatchEvent(new Event("input", { bubbles: true }));
    setBusy(false);
    if (failures === 0) toast.success(addresses.length === 1 ? "Image saved into this note" : "Images saved into this note");
    else toast.error(failures === addresses.length ? "The images could not be downloaded" : `${failures} of ${addresses.length} images could not be downloaded`);
  };

  return (
    <div
      role="status"
      data-testid="remote-images-bar"
      className="flex items-center gap-3 rounded-lg border border-white/10 bg-white/5 px-3 py-1.5 text-xs text-foreground/70"
    >
      <ImageOff aria-hidden className="size-4 shrink-0" />
      <span className="min-w-0 flex-1">Remote images are blocked to keep this note private</span>
      <button
        type="button"
        data-testid="remote-images-download"
        disabled={busy}
        onClick={() => void download()}
        className="shrink-0 rounded-md px-2 py-1 font-medium text-primary hover:bg-white/10 focus-visible:ring-2 focus-visible:ring-primary focus-visible:outline-none disabled:opacity-50"
      >
        {busy ? "Downloading..." : "Download into this note"}
      </button>
    </div>
  );
}
