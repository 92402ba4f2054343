// The UI's one door to the host. Nothing else reads window.corvellaHost: the
// desktop window injects it before the page loads, the browser host defines the
// same object, and without either the UI still runs with every call refused.

export interface CorvellaHost {
  call(op: string, ...args: unknown[]): Promise<unknown>;
  on(event: string, fn: (payload: unknown) => void): () => void;
}

declare global {
  interface Window {
    corvellaHost?: CorvellaHost;
  }
}

/** Every event the host sends, with the payload it carries (if any) decided by the sender. */
export const hostEventNames = [
  "notes-changed",
  "data-imported",
  "board-imported",
  "quick-capture",
  "open-note",
  "open-reminders",
  "reminders-changed",
  "reminder-alert",
  "reminder-due",
  "tray-new-note",
] as const;

export type HostEventName = (typeof hostEventNames)[number];

export function hasHost(): boolean {
  return window.corvellaHost !== undefined;
}

// The host already types each result (text, boolean, null) and rejects with an
// Error carrying its own message, so both are passed on untouched.
async function call<T>(op: string, ...args: unknown[]): Promise<T> {
  const host = window.corvellaHost;
  if (!host) throw new Error("no host");
  return (await host.call(op, ...args)) as T;
}

/** The bound operations, one wrapper each, named as the host names them. */
export const App = {
  DBSelect: (table: string, optionsJson: string) => call<string>("DBSelect", table, optionsJson),
  DBInsert: (table: string, rowsJson: string) => call<string>("DBInsert", table, rowsJson),
  DBUpsert: (table: string, rowsJson: string) => call<string>("DBUpsert", table, rowsJson),
  DBUpdate: (table: string, valuesJson: string, optionsJson: string) =>
    call<string>("DBUpdate", table, valuesJson, optionsJson),
  DBDelete: (table: string, optionsJson: string) => call<string>("DBDelete", table, optionsJson),
  SearchNotes: (query: string) => call<string>("SearchNotes", query),
  SearchTasks: (query: string) => call<string>("SearchTasks", query),
  SaveAttachment: (data: string, ext: string) => call<string>("SaveAttachment", data, ext),
  GetVersion: () => call<string>("GetVersion"),
  OpenURL: (url: string) => call<null>("OpenURL", url),
  GetClipboardText: () => call<string>("GetClipboardText"),
  ShowQuickCapture: () => call<null>("ShowQuickCapture"),
  HideWindow: () => call<null>("HideWindow"),
  RestoreFullWindow: () => call<null>("RestoreFullWindow"),
  CreateQuickNote: (text: string) => call<null>("CreateQuickNote", text),
  IsAutostartEnabled: () => call<boolean>("IsAutostartEnabled"),
  SetAutostart: (on: boolean) => call<null>("SetAutostart", on),
  HasAppLock: () => call<boolean>("HasAppLock"),
  CheckAppLockPassword: (password: string) => call<boolean>("CheckAppLockPassword", password),
  SetAppLockPassword: (current: string, next: string) => call<null>("SetAppLockPassword", current, next),
  CloseReminderAlert: () => call<null>("CloseReminderAlert"),
  CheckUpdate: () => call<UpdateInfo>("CheckUpdate"),
} as const;

/** What the update check found; `url` may be empty when the release names no download. */
export interface UpdateInfo {
  available: boolean;
  current: string;
  url: string;
  version: string;
}

/** Subscribes to one host event; returns the unsubscribe. Without a host nothing ever arrives. */
export function onHostEvent(name: HostEventName, fn: (payload: unknown) => void): () => void {
  const host = window.corvellaHost;
  if (!host) return () => {};
  return host.on(name, fn);
}
