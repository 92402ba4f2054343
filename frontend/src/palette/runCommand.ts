import { router } from "../data";
import { copyClipperToken } from "../services/clipper";
import { App } from "../services/host";
import { writeText } from "../services/storage";
import { dispatchUiEvent, LOCALE_KEY, lockNow, page, runExchange } from "../shell";
import { otherLocale, type CommandId } from "./commands";

// The print dialog opens once the palette has left the page.
const PRINT_DELAY_MS = 100;

// Host dialogs report their own outcome; a cancel or a refusal says nothing here.
const quietly = (call: () => Promise<unknown>) => void call().catch(() => {});

export function openNoteHit(id: string): void {
  router.push(`/dashboard?note=${encodeURIComponent(id)}`);
}

export function runCommand(id: CommandId, locale: string | null): void {
  switch (id) {
    case "new-note":
      return dispatchUiEvent("corvella:new-note");
    case "quick-capture":
      return dispatchUiEvent("corvella:quick-capture", { hide: false });
    case "filter-tag":
      return dispatchUiEvent("corvella:tag-command", { command: "filter" });
    case "rename-tag":
      return dispatchUiEvent("corvella:tag-command", { command: "rename" });
    case "open-tasks":
      return dispatchUiEvent("corvella:open-tasks");
    case "open-reminders":
      return dispatchUiEvent("corvella:open-reminders");
    case "open-trash":
      return dispatchUiEvent("corvella:open-trash");
    case "toggle-view":
      return dispatchUiEvent("corvella:toggle-view");
    case "history":
      return dispatchUiEvent("corvella:open-history");
    case "print":
      setTimeout(() => window.print(), PRINT_DELAY_MS);
      return;
    case "language":
      writeText(LOCALE_KEY, otherLocale(locale));
      page.reload();
      return;
    case "app-lock":
      return dispatchUiEvent("corvella:open-lock-settings");
    case "export-backup":
      return void runExchange(App.ExportBackupDialog);
    case "import-backup":
      return void runExchange(App.ImportBackupDialog);
    case "import-notes":
      return dispatchUiEvent("corvella:open-import");
    case "import-markdown":
      return void runExchange(App.ImportMarkdownDialog);
    case "import-board":
      return void runExchange(App.ImportBoardDialog);
    case "lock-now":
      return void lockNow();
    case "clipper-token":
      return quietly(copyClipperToken);
  }
}
