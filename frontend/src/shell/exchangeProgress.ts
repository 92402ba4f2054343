// Long imports and exports, as the window sees them: one toast that counts up
// from the host's progress reports and ends with the result or the error.
import { toast } from "sonner";
import { App, isHostUnavailable, type ExchangeProgress } from "../services/host";

const TOAST_ID = "exchange-progress";
// An update of a toast keeps what it does not name: a Cancel button is named away.
const PLAIN = { id: TOAST_ID, action: undefined };
// An import reloads the page as it ends; its result is kept here for the page that follows.
const STASH_KEY = "exchange-result";

const count = (n: number) => n.toLocaleString("en-US");
const percent = (p: ExchangeProgress) => (p.total > 0 ? ` ${Math.floor((Math.min(p.done, p.total) * 100) / p.total)}%` : "");

const IMPORT_CANCELLED_TEXT = "Import cancelled; nothing was stored";

interface TaskTexts {
  running(p: ExchangeProgress): string;
  /** Empty: the toast goes, as the page that asked shows the result itself. */
  finished(p: ExchangeProgress): string;
  /** Whether the "data-imported" that follows reloads the whole page rather than refreshing its data. */
  reloads: boolean;
  /** Whether the running toast offers Cancel. */
  stoppable?: boolean;
}

const texts: Record<ExchangeProgress["task"], TaskTexts> = {
  "import-markdown": {
    running: (p) => `Importing ${count(p.done)} of ${count(p.total)} notes…`,
    finished: (p) => (p.done === p.total ? `Imported ${count(p.done)} notes from Markdown` : `Imported ${count(p.done)} notes from Markdown; ${count(p.total - p.done)} files could not be read`),
    reloads: true,
  },
  "export-markdown": {
    running: (p) => `Exporting ${count(p.done)} of ${count(p.total)} notes…`,
    finished: (p) => (p.done === p.total ? `Exported ${count(p.done)} notes to Markdown` : `Exported ${count(p.done)} of ${count(p.total)} notes to Markdown; the rest could not be written`),
    reloads: false,
  },
  "import-backup": {
    running: (p) => `Importing ${count(p.done)} of ${count(p.total)} records…`,
    finished: (p) => `Backup imported: ${count(p.done)} records`,
    reloads: true,
  },
  "export-backup": {
    running: (p) => `Saving the backup: ${count(p.done)} of ${count(p.total)} tables…`,
    finished: () => "Backup saved",
    reloads: false,
  },
  "import-board": {
    running: (p) => `Importing a board with ${count(p.total)} tasks…`,
    finished: (p) => `Board imported with ${count(p.done)} tasks`,
    reloads: false,
  },
  // The report dialog tells the result, so the page must stay for it.
  "import-notes": {
    running: (p) => `Importing…${percent(p)}`,
    finished: (p) => (p.cancelled === true ? IMPORT_CANCELLED_TEXT : ""),
    reloads: false,
    stoppable: true,
  },
};

// Cancel asks the host once; the toast says so until the import has ended.
let stopping = false;
let cancelsAsked = 0;
let lastFinished: ExchangeProgress["task"] | null = null;

/** How often Cancel was pressed; a caller compares it from before its call with after. */
export const importCancelsAsked = (): number => cancelsAsked;

function cancelImport(): void {
  stopping = true;
  cancelsAsked += 1;
  toast.loading("Cancelling the import…", PLAIN);
  // A refusal means it has ended meanwhile; its last report tells how.
  void App.CancelImport().catch(() => {});
}

/**
 * Whether the "data-imported" just heard reloads the page: the last import to
 * finish says so, and one with no report before it keeps the reload.
 */
export function importReloadsPage(): boolean {
  const task = lastFinished;
  lastFinished = null;
  return task === null || texts[task].reloads;
}

/** What the toast says for one report. */
export function exchangeText(progress: ExchangeProgress): string {
  const text = texts[progress.task];
  return progress.finished ? text.finished(progress) : text.running(progress);
}

function showRunning(progress: ExchangeProgress, text: string): void {
  if (!texts[progress.task].stoppable) {
    toast.loading(text, { id: TOAST_ID });
    return;
  }
  if (stopping) return;
  toast.loading(text, {
    id: TOAST_ID,
    action: {
      label: "Cancel",
      onClick: (event) => {
        // The toast stays to say that it is stopping.
        event.preventDefault();
        cancelImport();
      },
    },
  });
}

function isProgress(value: unknown): value is ExchangeProgress {
  const p = value as Partial<ExchangeProgress> | null;
  return typeof p === "object" && p !== null && typeof p.task === "string" && Object.hasOwn(texts, p.task) && typeof p.done === "number" && typeof p.total === "number" && typeof p.finished === "boolean";
}

/** Shows one host report: a spinner while it runs, the result once it has finished. */
export function showExchangeProgress(payload: unknown): void {
  if (!isProgress(payload)) return;
  const text = exchangeText(payload);
  if (!payload.finished) {
    showRunning(payload, text);
    return;
  }
  stopping = false;
  lastFinished = payload.task;
  if (payload.cancelled === true) toast(text, PLAIN);
  else if (text) toast.success(text, PLAIN);
  else toast.dismiss(TOAST_ID);
  if (texts[payload.task].reloads) {
    try {
      sessionStorage.setItem(STASH_KEY, text);
    } catch {
      // Without session storage the host's notification still tells the result.
    }
  }
}

/** After an import's reload: its result, once. */
export function showStashedExchangeResult(): void {
  let text: string | null;
  try {
    text = sessionStorage.getItem(STASH_KEY);
    sessionStorage.removeItem(STASH_KEY);
  } catch {
    return;
  }
  if (text) toast.success(text, { id: TOAST_ID });
}

/**
 * Runs one of the host's file dialogs. Progress and success arrive as reports;
 * what is left is its answer: empty for done or cancelled, otherwise the error to show.
 */
export async function runExchange(call: () => Promise<string>): Promise<void> {
  let message: string;
  try {
    message = await call();
  } catch (thrown) {
    if (isHostUnavailable(thrown)) return;
    message = thrown instanceof Error ? thrown.message : String(thrown);
  }
  if (message) toast.error(message, PLAIN);
}

/** A notes import the page asked for was cancelled: said in the exchange toast's place. */
export function showImportCancelled(): void {
  toast(IMPORT_CANCELLED_TEXT, PLAIN);
}
