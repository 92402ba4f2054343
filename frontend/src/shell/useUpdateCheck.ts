import { useEffect } from "react";
import { toast } from "sonner";
import { App, type UpdateInfo } from "../services/host";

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

/** Asks once per start; any failure stays silent. */
export function useUpdateCheck(): void {
  useEffect(() => {
    App.CheckUpdate().then(announceUpdate, () => {});
  }, []);
}
