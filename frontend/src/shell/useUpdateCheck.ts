import { useEffect } from "react";
import { toast } from "sonner";
import { App, type UpdateInfo } from "../services/host";
import { afterFirstFrame } from "./lazyScreen";

/** Where "Download" leads when the release names no address of its own. */
export const DOWNLOAD_PAGE = "https://corvella.app/download";

export function announceUpdate(update: UpdateInfo): void {
  if (update.available !== true) return;
  toast(`Corvella ${update.version} is available`, {
    id: "update-available",
    duration: 15000,
    action: { label: "Download", onClick: () => void App.OpenURL(update.url || DOWNLOAD_PAGE).catch(() => {}) },
  });
}

/** Asks once per start, after the first frame so the start-up calls go first; any failure stays silent. */
export function useUpdateCheck(): void {
  useEffect(() => afterFirstFrame(() => void App.CheckUpdate().then(announceUpdate, () => {})), []);
}
