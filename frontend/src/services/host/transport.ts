// The raw host object and its events.
import type { ClipperStatus, SyncStatus } from "./operations";

export interface CorvellaHost {
  call(op: string, ...args: unknown[]): Promise<unknown>;
  on(event: string, fn: (payload: unknown) => void): () => void;
}

declare global {
  interface Window {
    corvellaHost?: CorvellaHost;
  }
}

/** A due reminder as the scheduler announces it; `time` is the due moment as HH:MM. */
export interface ReminderAlert {
  id: string;
  text: string;
  time: string;
}

/** How far a long import or export has come; the last report of one has `finished` set. */
export interface ExchangeProgress {
  task: "import-markdown" | "export-markdown" | "import-backup" | "export-backup" | "import-board" | "import-notes";
  done: number;
  total: number;
  finished: boolean;
  /** On the last report of an import that was asked to stop: nothing was stored. */
  cancelled?: boolean;
}

/** Every event the host sends, with the payload it carries. */
export interface HostEvents {
  /** The clipper names the notes it wrote; quick capture names none. */
  "notes-changed": { notes?: string[] } | null;
  "data-imported": null;
  "board-imported": string;
  "quick-capture": boolean;
  "open-note": string;
  "open-reminders": null;
  "reminders-changed": null;
  "reminder-alert": ReminderAlert;
  /** The id of the reminder just announced. */
  "reminder-due": string;
  "tray-new-note": null;
  /** The tray's "Import notes..." asks the window for its import dialog. */
  "tray-import-notes": null;
  /** Files or folders dropped on the real window that the importer reads, by their local paths. */
  "export-dropped": { paths: string[] };
  /** Image files dropped on the real window, by their local paths, and where in the page they were let go. */
  "images-dropped": { paths: string[]; x: number; y: number };
  /** The real window saved a download where the user chose; a cancel sends nothing. */
  "download-finished": { path: string };
  "download-failed": { message: string };
  /** After every sync pass, and when sync starts or stops. */
  "sync-status": SyncStatus;
  /** A sync pass applied changes made on another computer. */
  "sync-applied": { changes: number; notes?: string[] };
  "exchange-progress": ExchangeProgress;
  /** "Lock now" closed the data until the password is given again. */
  "app-locked": null;
  /** The tray's "Lock now" found no lock set: offer to set one. */
  "open-lock-settings": null;
  /** The web clipper began listening, or stopped or failed to. */
  "clipper-status": ClipperStatus;
}

export type HostEventName = keyof HostEvents;

export function hasHost(): boolean {
  return window.corvellaHost !== undefined;
}

/**
 * Subscribes to one host event; returns the unsubscribe. Without a host nothing
 * ever arrives. The payload is the sender's; listeners still check what they read.
 */
export function onHostEvent<E extends HostEventName>(name: E, fn: (payload: HostEvents[E]) => void): () => void {
  const host = window.corvellaHost;
  if (!host) return () => {};
  return host.on(name, (payload) => fn(payload as HostEvents[E]));
}
