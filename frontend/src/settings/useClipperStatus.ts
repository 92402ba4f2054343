import { useEffect, useState } from "react";
import { App, onHostEvent, type ClipperStatus } from "../services/host";

/** The web clipper's status: read on mount and replaced by every "clipper-status" event. */
export function useClipperStatus(): ClipperStatus | null {
  const [status, setStatus] = useState<ClipperStatus | null>(null);
  useEffect(() => {
    let live = true;
    const stop = onHostEvent("clipper-status", (next) => setStatus(next));
    App.GetClipperStatus().then(
      (read) => live && setStatus((seen) => seen ?? read),
      () => live && setStatus(null),
    );
    return () => {
      live = false;
      stop();
    };
  }, []);
  return status;
}

/** The row's words for a status; null while it is not known. */
export function clipperStatusText(status: ClipperStatus | null): string {
  if (!status) return "Status unknown";
  if (status.listening) return `Listening on 127.0.0.1:${status.port}`;
  if (/address already in use/i.test(status.problem)) return `Port ${status.port} is taken by another program - retrying every 30 s`;
  return `Not listening: ${status.problem || "unknown cause"}`;
}
