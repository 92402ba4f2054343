import { act, render, screen } from "@testing-library/react";
import { toast } from "sonner";
import { afterEach, describe, expect, it } from "vitest";
import { App, type ExchangeProgress } from "../services/host";
import { installFakeHost, type FakeHost } from "../testing/fakeHost";
import { exchangeText, runExchange } from "./exchangeProgress";
import { routeHostEvents } from "./hostEventRoutes";
import { page } from "./reload";
import { MainToaster } from "./toasters";

let host: FakeHost | null = null;
let stopRoutes: (() => void) | null = null;
const reload = page.reload;
afterEach(() => {
  page.reload = reload;
  stopRoutes?.();
  host?.uninstall();
  sessionStorage.clear();
  toast.dismiss();
});

const report = (task: ExchangeProgress["task"], done: number, total: number, finished = false): ExchangeProgress => ({ task, done, total, finished });

describe("exchangeText", () => {
  it.each([
    [report("import-markdown", 1240, 2000), "Importing 1,240 of 2,000 notes…"],
    [report("import-markdown", 2000, 2000, true), "Imported 2,000 notes from Markdown"],
    [report("import-markdown", 1998, 2000, true), "Imported 1,998 notes from Markdown; 2 files could not be read"],
    [report("export-markdown", 250, 600), "Exporting 250 of 600 notes…"],
    [report("export-markdown", 600, 600, true), "Exported 600 notes to Markdown"],
    [report("import-backup", 500, 12345), "Importing 500 of 12,345 records…"],
    [report("import-backup", 12345, 12345, true), "Backup imported: 12,345 records"],
    [report("export-backup", 3, 7), "Saving the backup: 3 of 7 tables…"],
    [report("export-backup", 7, 7, true), "Backup saved"],
    [report("import-board", 0, 42), "Importing a board with 42 tasks…"],
    [report("import-board", 42, 42, true), "Board imported with 42 tasks"],
    [report("import-notes", 400, 1000), "Importing… 40%"],
    [report("import-notes", 999, 1000), "Importing… 99%"],
    [report("import-notes", 0, 0), "Importing…"],
    // The page that asked shows the report; a cancel is said in the toast.
    [report("import-notes", 12, 12, true), ""],
    [{ ...report("import-notes", 0, 0, true), cancelled: true }, "Import cancelled; nothing was stored"],
  ])("%o", (progress, text) => {
    expect(exchangeText(progress)).toBe(text);
  });
});

describe("the exchange toast", () => {
  const toastText = () => document.querySelector("[data-sonner-toast]")?.textContent ?? null;
  const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 30)));

  function setup(dialog: () => unknown) {
    host = installFakeHost({ ImportMarkdownDialog: dialog });
    render(<MainToaster />);
    stopRoutes = routeHostEvents();
  }

  it("counts up from the host's reports, ends with the result and keeps it across the reload", async () => {
    const seen: (string | null)[] = [];
    const reloads: number[] = [];
    page.reload = () => void reloads.push(1);
    setup(async () => {
      for (const done of [250, 500]) {
        host?.emit("exchange-progress", report("import-markdown", done, 600));
        await settle();
        seen.push(toastText());
      }
      host?.emit("exchange-progress", report("import-markdown", 600, 600, true));
      host?.emit("data-imported");
      return "";
    });
    await act(() => runExchange(App.ImportMarkdownDialog));
    await settle();
    expect(seen).toEqual(["Importing 250 of 600 notes…", "Importing 500 of 600 notes…"]);
    expect(toastText()).toBe("Imported 600 notes from Markdown");
    expect(reloads).toHaveLength(1);
    expect(sessionStorage.getItem("exchange-result")).toBe("Imported 600 notes from Markdown");
  });

  it.each([
    ["import-notes", 0],
    ["import-markdown", 1],
    ["import-backup", 1],
  ] as const)("after %s, data-imported reloads the page %i times", (task, times) => {
    const reloads: number[] = [];
    page.reload = () => void reloads.push(1);
    setup(() => "");
    host?.emit("exchange-progress", report(task, 3, 3, true));
    host?.emit("data-imported");
    // One with no report before it, as from an older host, reloads.
    host?.emit("data-imported");
    expect(reloads).toHaveLength(times + 1);
  });

  it("shows the kept result once on the page after the reload", async () => {
    sessionStorage.setItem("exchange-result", "Backup imported: 7 records");
    render(<MainToaster />);
    await settle();
    expect(toastText()).toBe("Backup imported: 7 records");
    expect(sessionStorage.getItem("exchange-result")).toBeNull();
  });

  it.each([
    ["an error text", () => "import failed: /x: not a folder", "import failed: /x: not a folder"],
    ["a failed call", () => Promise.reject(new Error("no window")), "no window"],
    ["a cancel", () => "", null],
  ])("after %s shows %s", async (_name, dialog, shown) => {
    setup(dialog);
    await act(() => runExchange(App.ImportMarkdownDialog));
    await settle();
    expect(toastText()).toBe(shown);
    expect(screen.queryByText("Importing", { exact: false })).toBeNull();
  });
});
