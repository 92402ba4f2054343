// The bound operations, one wrapper each, named as the host names them. Every
// answer is checked here, at the edge, so callers get the type they were promised.

/**
 * Thrown when there is no host at all, or the host has no such operation: the
 * UI then behaves as the host had answered "no" or nothing. Any other failure
 * is an Error carrying the host's own text.
 */
export class HostUnavailableError extends Error {
  constructor(readonly operation: string) {
    super(`no host for ${operation}`);
    this.name = "HostUnavailableError";
  }
}

export function isHostUnavailable(thrown: unknown): thrown is HostUnavailableError {
  return thrown instanceof HostUnavailableError;
}

/** What the update check found; `url` may be empty when the release names no download. */
export interface UpdateInfo {
  available: boolean;
  current: string;
  url: string;
  version: string;
}

/** What the dictionaries say of one word; the suggestions are best first and empty for a known word. */
export interface SpellingAnswer {
  misspelled: boolean;
  suggestions: string[];
}

/**
 * One write of a `DBBatch`, with the arguments its single operation takes
 * (rows, values and query options as JSON values rather than text).
 */
export type BatchStep =
  | { op: "insert" | "upsert"; table: string; rows: unknown }
  | { op: "update"; table: string; values: unknown; options: unknown }
  | { op: "delete"; table: string; options: unknown };

/** Another computer that syncs through the same folder, as this one last saw it. */
export interface SyncMachine {
  device: string;
  name: string;
  lastSeen: string | null;
}

/** Whether the sync folder is encrypted, and whether this computer holds its key. */
export interface SyncEncryption {
  enabled: boolean;
  unlocked: boolean;
  /** Computers that still have change files in the clear in the folder (from before it was encrypted). */
  plainMachines: Array<{ device: string; name: string; thisMachine: boolean }>;
  /** Where this computer keeps the folder key, in words; null while locked. */
  keyKeptIn: string | null;
}

/** What the Settings "Sync" section shows; every sync operation answers it. */
export interface SyncStatus {
  enabled: boolean;
  folder: string | null;
  machineName: string;
  lastSync: string | null;
  lastError: string | null;
  /** Changes made here that the folder has not taken yet. */
  waiting: number;
  machines: SyncMachine[];
  /** Note texts that lost a conflict, newest first; each is a version in the note's history. */
  conflicts: Array<{ noteId: string; title: string; at: string }>;
  /** Change files that could not be read; skipped, nothing taken from them. */
  damaged: Array<{ name: string; seq: number; reason: string }>;
  encryption: SyncEncryption;
}

/** What encrypting the folder answers: the recovery code, shown once, and the new status. */
export interface EncryptedSyncFolder {
  recoveryCode: string;
  status: SyncStatus;
}

/** Whether the web clipper answers, on which port, and if not, why not. */
export interface ClipperStatus {
  listening: boolean;
  port: number;
  problem: string;
}

/** An export's kind; "" tells it from the content. */
export type ImportFormat = "" | "enex" | "vault" | "keep" | "notion";

/** What an import stored, and what each note could not bring along. */
export interface ImportReport {
  source: string;
  notes: number;
  folders: number;
  attachments: number;
  reminders: number;
  noteIds: string[];
  losses: Array<{ note: string; what: string }>;
  remarks: string[];
}

type Check<T> = (value: unknown) => value is T;

const isText: Check<string> = (value) => typeof value === "string";
const isBool: Check<boolean> = (value) => typeof value === "boolean";
const isNothing: Check<null> = (value): value is null => value === null || value === undefined;
const isUpdateInfo: Check<UpdateInfo> = (value): value is UpdateInfo => {
  const v = value as Partial<UpdateInfo> | null;
  return typeof v === "object" && v !== null && isBool(v.available) && isText(v.version) && isText(v.url) && isText(v.current);
};

const isSyncEncryption: Check<SyncEncryption> = (value): value is SyncEncryption => {
  const v = value as Partial<SyncEncryption> | null;
  return typeof v === "object" && v !== null && isBool(v.enabled) && isBool(v.unlocked) && Array.isArray(v.plainMachines);
};

const isSyncStatus: Check<SyncStatus> = (value): value is SyncStatus => {
  const v = value as Partial<SyncStatus> | null;
  return (
    typeof v === "object" && v !== null && isBool(v.enabled) && isText(v.machineName) && typeof v.waiting === "number" &&
    Array.isArray(v.machines) && Array.isArray(v.conflicts) && Array.isArray(v.damaged) && isSyncEncryption(v.encryption)
  );
};

const isEncryptedSyncFolder: Check<EncryptedSyncFolder> = (value): value is EncryptedSyncFolder => {
  const v = value as Partial<EncryptedSyncFolder> | null;
  return typeof v === "object" && v !== null && isText(v.recoveryCode) && isSyncStatus(v.status);
};

const isClipperStatus: Check<ClipperStatus> = (value): value is ClipperStatus => {
  const v = value as Partial<ClipperStatus> | null;
  return typeof v === "object" && v !== null && isBool(v.listening) && typeof v.port === "number" && isText(v.problem);
};

const isImportReport: Check<ImportReport> = (value): value is ImportReport => {
  const v = value as Partial<ImportReport> | null;
  return (
    typeof v === "object" && v !== null && isText(v.source) && typeof v.notes === "number" &&
    Array.isArray(v.noteIds) && v.noteIds.every(isText) && Array.isArray(v.losses) && Array.isArray(v.remarks)
  );
};
const isImportReportOrNothing: Check<ImportReport | null> = (value): value is ImportReport | null =>
  isNothing(value) || isImportReport(value);

const isSpellingAnswer: Check<SpellingAnswer> = (value): value is SpellingAnswer => {
  const v = value as Partial<SpellingAnswer> | null;
  return typeof v === "object" && v !== null && isBool(v.misspelled) && Array.isArray(v.suggestions) && v.suggestions.every(isText);
};

async function call<T>(check: Check<T>, op: string, ...args: unknown[]): Promise<T> {
  const host = window.corvellaHost;
  if (!host) throw new HostUnavailableError(op);
  let answer: unknown;
  try {
    answer = await host.call(op, ...args);
  } catch (thrown) {
    if (thrown instanceof Error && thrown.message === `unknown operation: ${op}`) throw new HostUnavailableError(op);
    throw thrown;
  }
  // A missing result is what "nothing" looks like on every transport.
  if (!check(answer)) throw new Error(`${op}: unexpected answer from the host`);
  return (answer ?? null) as T;
}

const text = (op: string, ...args: unknown[]) => call(isText, op, ...args);
const bool = (op: string, ...args: unknown[]) => call(isBool, op, ...args);
const nothing = (op: string, ...args: unknown[]) => call(isNothing, op, ...args);

export const App = {
  DBSelect: (table: string, optionsJson: string) => text("DBSelect", table, optionsJson),
  DBInsert: (table: string, rowsJson: string) => text("DBInsert", table, rowsJson),
  DBUpsert: (table: string, rowsJson: string) => text("DBUpsert", table, rowsJson),
  DBUpdate: (table: string, valuesJson: string, optionsJson: string) => text("DBUpdate", table, valuesJson, optionsJson),
  DBDelete: (table: string, optionsJson: string) => text("DBDelete", table, optionsJson),
  /** All steps in one transaction or none; answers the JSON array of the steps' rows JSON. */
  DBBatch: (steps: readonly BatchStep[]) => text("DBBatch", JSON.stringify(steps)),
  SearchNotes: (query: string) => text("SearchNotes", query),
  /** The notes list's search: answers {"hits": [id…], "unsure": [id…]} for these lower-case words. */
  MatchNotes: (words: readonly string[]) => text("MatchNotes", JSON.stringify(words)),
  SearchTasks: (query: string) => text("SearchTasks", query),
  SaveAttachment: (dataUrl: string, ext: string) => text("SaveAttachment", dataUrl, ext),
  /** Stores the desktop clipboard's image as an attachment; answers its "/attachments/" path, "" when the clipboard holds none. */
  PasteClipboardImage: () => text("PasteClipboardImage"),
  /** Asks for an image file and stores it as an attachment; answers its path, "" when cancelled. */
  InsertImageDialog: () => text("InsertImageDialog"),
  /** Stores an image file dropped on the window as an attachment; answers its "/attachments/" path. */
  StoreImageFile: (path: string) => text("StoreImageFile", path),
  /** Fetches one image a note points at into the attachments; answers its "/attachments/" path. */
  DownloadImage: (url: string) => text("DownloadImage", url),
  ExportBackupDialog: () => text("ExportBackupDialog"),
  ImportBackupDialog: () => text("ImportBackupDialog"),
  ExportMarkdownDialog: () => text("ExportMarkdownDialog"),
  ImportMarkdownDialog: () => text("ImportMarkdownDialog"),
  /** Asks for an export ("file" or "folder") and imports it; null when the dialog was cancelled. */
  ImportNotesDialog: (kind: "file" | "folder", format: ImportFormat) =>
    call(isImportReportOrNothing, "ImportNotesDialog", kind, format),
  /** Imports a file or folder the window was handed (a drop). */
  ImportNotesPath: (path: string, format: ImportFormat) => call(isImportReport, "ImportNotesPath", path, format),
  /** Stops the running import, which then stores nothing; false when none runs. */
  CancelImport: () => bool("CancelImport"),
  ExportBoardDialog: (boardId: string) => text("ExportBoardDialog", boardId),
  ImportBoardDialog: () => text("ImportBoardDialog"),
  SnoozeReminder: (id: string, minutes: number) => nothing("SnoozeReminder", id, minutes),
  CompleteReminder: (id: string) => nothing("CompleteReminder", id),
  CloseReminderAlert: () => nothing("CloseReminderAlert"),
  ShowQuickCapture: () => nothing("ShowQuickCapture"),
  HideWindow: () => nothing("HideWindow"),
  RestoreFullWindow: () => nothing("RestoreFullWindow"),
  CreateQuickNote: (noteText: string) => nothing("CreateQuickNote", noteText),
  GetClipboardText: () => text("GetClipboardText"),
  HasAppLock: () => bool("HasAppLock"),
  CheckAppLockPassword: (password: string) => bool("CheckAppLockPassword", password),
  SetAppLockPassword: (current: string, next: string) => nothing("SetAppLockPassword", current, next),
  /** Closes the data until the lock's password is given; refused without a lock. */
  LockNow: () => nothing("LockNow"),
  IsAutostartEnabled: () => bool("IsAutostartEnabled"),
  SetAutostart: (on: boolean) => nothing("SetAutostart", on),
  GetClipperToken: () => text("GetClipperToken"),
  GetClipperStatus: () => call(isClipperStatus, "GetClipperStatus"),
  CheckUpdate: () => call(isUpdateInfo, "CheckUpdate"),
  GetVersion: () => text("GetVersion"),
  CheckSpelling: (word: string) => call(isSpellingAnswer, "CheckSpelling", word),
  OpenURL: (url: string) => nothing("OpenURL", url),
  GetSyncStatus: () => call(isSyncStatus, "GetSyncStatus"),
  /** The folder the user picked, or "" when they cancelled. */
  ChooseSyncFolder: () => text("ChooseSyncFolder"),
  StartSync: (folder: string, machineName: string) => call(isSyncStatus, "StartSync", folder, machineName),
  SyncNow: () => call(isSyncStatus, "SyncNow"),
  StopSync: () => call(isSyncStatus, "StopSync"),
  SetSyncMachineName: (name: string) => call(isSyncStatus, "SetSyncMachineName", name),
  /** Encrypts the sync folder under a passphrase typed twice; answers the recovery code to show once. */
  EncryptSyncFolder: (passphrase: string, repeated: string) => call(isEncryptedSyncFolder, "EncryptSyncFolder", passphrase, repeated),
  /** Opens an encrypted sync folder with its passphrase or its recovery code. */
  UnlockSyncFolder: (passphraseOrCode: string) => call(isSyncStatus, "UnlockSyncFolder", passphraseOrCode),
  ChangeSyncPassphrase: (old: string, passphrase: string, repeated: string) => call(isSyncStatus, "ChangeSyncPassphrase", old, passphrase, repeated),
} as const;
