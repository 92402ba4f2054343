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

// The Keep folder of a Google Takeout: one JSON file per note, attachments beside them.
const keep = join(mkdtempSync(join(tmpdir(), "corvella-takeout-")), "Keep");
mkdirSync(keep);
const keepNote = (name: string, fields: object) =>
  writeFileSync(
    join(keep, `${name}.json`),
    JSON.stringify({ color: "DEFAULT", isTrashed: false, isPinned: false, isArchived: false, title: "", userEditedTimestampUsec: 1700000000000000, createdTimestampUsec: 1690000000000000, ...fields }),
  );
keepNote("Idea", { title: "Idea", textContent: "A garden by the wall", attachments: [{ filePath: "pic.png", mimetype: "image/png" }] });
keepNote("Old", { title: "Old", textContent: "archived", isArchived: true });
keepNote("Gone", { title: "Gone", textContent: "trashed", isTrashed: true });
writeFileSync(join(keep, "pic.png"), PNG);

// The host's folder dialog answers the Keep folder.
const corvella = useCorvella({ env: { CORVELLA_SERVE_DIALOG_PATH: keep } });
afterAll(() => rmSync(dirname(keep), { recursive: true, force: true }));

describe("importing a Google Keep Takeout", () => {
  beforeAll(async () => {
    await corvella.app.waitForApp();
  });

  it("takes the Keep folder chosen as a folder, says what it left out, and shows the note's picture", async () => {
    const importer = new ImportNotes(corvella.app.page);
    await new CommandPalette(corvella.app.page).run("Import notes…");
    await importer.source.selectOption({ label: "Google Keep" });
    expect(await importer.choose.getByRole("button", { name: "A file…" }).isDisabled()).toBe(true);
    await importer.start("A folder…", "Google Keep");

    await importer.report.waitFor();
    expect(await importer.summary.textContent()).toBe("Imported 2 notes, 1 folder and 1 attachment from Google Keep");
    expect(await importer.report.getByTestId("import-remark").allTextContents()).toEqual(["1 note in Keep's trash left out."]);
    await importer.reportButton("Close").click();

    const dashboard = new NotesDashboard(corvella.app.page);
    await dashboard.openNote("Idea");
    const pictures = () =>
      dashboard.editor.content.locator("img").evaluateAll((all: HTMLImageElement[]) => all.map((img) => (img.complete ? img.naturalWidth : 0)));
    await expect.poll(pictures).toEqual([2]);
  });
});
