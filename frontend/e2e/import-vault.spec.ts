import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { CommandPalette } from "./pages/CommandPalette";
import { ImportNotes } from "./pages/ImportNotes";
import { NotesDashboard } from "./pages/NotesDashboard";
import { useCorvella } from "./support/session";

// A 2 × 2 red PNG.
const PNG = Buffer.from("iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEElEQVR4nGP4z8AARAwQCgAf7gP9i18U1AAAAABJRU5ErkJggg==", "base64");

// An Obsidian vault: two notes that link each other with [[...]], one embedding a picture kept beside them.
const vault = join(mkdtempSync(join(tmpdir(), "corvella-vault-")), "Garden");
mkdirSync(join(vault, "Plants"), { recursive: true });
writeFileSync(join(vault, "Beds.md"), "---\ntags: [garden]\n---\n# Beds\n\nThe south bed gets [[Tomatoes|the tomatoes]].\n\n![[bed.png]]\n");
writeFileSync(join(vault, "Plants", "Tomatoes.md"), "Tomatoes go in the bed described in [[Beds]].\n");
writeFileSync(join(vault, "bed.png"), PNG);

// The host's folder dialog answers the vault.
const corvella = useCorvella({ env: { CORVELLA_SERVE_DIALOG_PATH: vault } });
afterAll(() => rmSync(dirname(vault), { recursive: true, force: true }));

describe("importing a Markdown vault", () => {
  beforeAll(async () => {
    await corvella.app.waitForApp();
  });

  it("takes the vault chosen as a folder, draws the embedded picture, and follows a note link to the other note", async () => {
    const importer = new ImportNotes(corvella.app.page);
    await new CommandPalette(corvella.app.page).run("Import notes…");
    await importer.source.selectOption({ label: "Markdown vault" });
    expect(await importer.choose.getByRole("button", { name: "A file…" }).isDisabled()).toBe(true);
    await importer.start("A folder…", "Markdown vault");

    await importer.report.waitFor();
    expect(await importer.summary.textContent()).toBe("Imported 2 notes, 1 folder and 1 attachment from Markdown vault");
    expect(await importer.losses.count()).toBe(0);
    await importer.reportButton("Close").click();
    await importer.report.waitFor({ state: "detached" });

    const dashboard = new NotesDashboard(corvella.app.page);
    await dashboard.openNote("Beds");
    const pictures = () =>
      dashboard.editor.content.locator("img").evaluateAll((all: HTMLImageElement[]) => all.map((img) => (img.complete ? img.naturalWidth : 0)));
    await expect.poll(pictures).toEqual([2]);

    // Ctrl-click follows a link in the editor: the note link opens the other imported note.
    const link = dashboard.editor.content.getByRole("link", { name: "the tomatoes" });
    expect(await link.getAttribute("href")).toMatch(/^\/dashboard\?note=/);
    await link.click({ modifiers: ["Control"] });
    await expect.poll(() => dashboard.editor.title.innerText()).toBe("Tomatoes");
    await expect.poll(() => dashboard.editor.content.textContent()).toContain("Tomatoes go in the bed described in");

    // And its link leads back.
    await dashboard.editor.content.getByRole("link", { name: "Beds" }).click({ modifiers: ["Control"] });
    await expect.poll(() => dashboard.editor.title.innerText()).toBe("Beds");
  });
});
