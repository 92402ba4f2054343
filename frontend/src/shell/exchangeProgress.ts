// Long imports and exports, as the window sees them: one toast that counts up
// from the host's progress reports and ends with the result or the error.
import { toast } from "sonner";
import { isHostUnavailable, type ExchangeProgress } from "../services/host";

const TOAST_ID = "exchange-progress";
// An import reloads the page as it ends; its result is kept here for the page that follows.
const STASH_KEY = "exchange-result";

const count = (n: number) => n.toLocaleString("en-US");

const texts: Record<ExchangeProgress["task"], { running(p: ExchangeProgress): string; finished(p: ExchangeProgress): string; reloads: boolean }> = {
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
};

/** What the toast says for one report. */
export function exchangeText(progress: ExchangeProgress): string {
  const text = texts[progress.task];
  return progress.finished ? text.finished(progress) : text.running(progress);
}

function isProgress(value: unknown): value is ExchangeProgress {
  const p = value as Partial<ExchangeProgress> | null;
  return typeof p === "object" && p !== null && typeof p.task === "string" && p.task in texts && typeof p.done === "number" && typeof p.total === "number" && typeof p.finished === "boolean";
}

/** Shows one host report: a spinner while it runs, the result once it has finished. */
export function showExchangeProgress(payload: unknown): void {
  if (!isProgress(payload)) return;
  const text = exchangeText(payload);
  if (!payload.finished) {
    toast.loading(text, { id: TOAST_ID });
    return;
  }
  toast.success(text, { id: TOAST_ID });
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
  if (message) toast.error(message, { id: TOAST_ID });
}
