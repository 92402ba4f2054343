import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { CommandPalette } from "./pages/CommandPalette";
import { useCorvella } from "./support/session";

const PAGES = 2000;
// The host's folder dialog answers this folder of Markdown pages.
const folder = mkdtempSync(join(tmpdir(), "corvella-markdown-"));
for (let i = 0; i < PAGES; i++) writeFileSync(join(folder, `page ${i}.md`), `# Page ${i}\n\nSome text for page ${i}.`);
const corvella = useCorvella({ env: { CORVELLA_SERVE_DIALOG_PATH: folder } });
afterAll(() => rmSync(folder, { recursive: true, force: true }));

describe("long work in the window", () => {
  const seen: string[] = [];

  beforeAll(async () => {
    const { page } = corvella.app;
    // Every toast text the pages show, the one after the import's reload included.
    await page.exposeFunction("recordToast", (text: string) => void seen.push(text));
    await page.addInitScript(() => {
      const record = (window as unknown as { recordToast(text: string): void }).recordToast;
      let last = "";
      new MutationObserver(() => {
        for (const toast of document.querySelectorAll("[data-sonner-toast]")) {
          const text = toast.textContent ?? "";
          if (text && text !== last) record((last = text));
        }
      }).observe(document, { childList: true, subtree: true, characterData: true });
    });
    await corvella.app.reload();
    await corvella.app.waitForApp();
  });

  it("counts a 2,000-page Markdown import up in a toast, then shows the result", async () => {
    await new CommandPalette(corvella.app.page).run("Import Markdown folder");
    await expect.poll(() => seen.at(-1), { timeout: 100_000, message: `toasts seen: ${JSON.stringify(seen)}` }).toBe("Imported 2,000 notes from Markdown");

    const counts = seen.flatMap((text) => {
      const match = /^Importing ([\d,]+) of 2,000 notes…$/.exec(text);
      return match ? [Number(match[1]!.replace(/,/g, ""))] : [];
    });
    expect(counts.length, `toasts seen: ${JSON.stringify(seen)}`).toBeGreaterThan(1);
    expect(counts).toEqual([...counts].sort((a, b) => a - b));
    expect(counts.every((n) => n > 0 && n < PAGES)).toBe(true);
    // The import reloads the page as it ends; the rows are read once it is back.
    await expect.poll(async () => (await corvella.app.rows.select("notes")).length, { timeout: 30_000 }).toBe(PAGES);
  }, 120_000);
});
