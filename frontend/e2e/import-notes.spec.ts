import AxeBuilder from "@axe-core/playwright";
import { createHash } from "node:crypto";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { CommandPalette } from "./pages/CommandPalette";
import { ConfirmDialog } from "./pages/ConfirmDialog";
import { ImportNotes } from "./pages/ImportNotes";
import { NotesDashboard } from "./pages/NotesDashboard";
import { useCorvella } from "./support/session";

// A 2 × 2 red PNG.
const PNG = "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEElEQVR4nGP4z8AARAwQCgAf7gP9i18U1AAAAABJRU5ErkJggg==";
const md5 = createHash("md5").update(Buffer.from(PNG, "base64")).digest("hex");

const note = (title: string, body: string, extra = "") =>
  `<note><title>${title}</title><created>20240105T093000Z</created><updated>20240210T170000Z</updated>${extra}` +
  `<content><![CDATA[<?xml version="1.0" encoding="UTF-8"?><!DOCTYPE en-note SYSTEM "http://xml.evernote.com/pub/enml2.dtd">` +
  `<en-note>${body}</en-note>]]></content></note>`;

// An Evernote export as its application writes one: a note with a picture and an encrypted part, and a plain one.
const EXPORT = `<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE en-export SYSTEM "http://xml.evernote.com/pub/evernote-export4.dtd">
<en-export export-date="20240301T101500Z" application="Evernote" version="10.70">
${note(
  "Trip plans",
  `<div>Day one: the coast.</div><en-media type="image/png" hash="${md5}"/><en-crypt cipher="AES">c2VjcmV0</en-crypt>`,
  `<tag>travel</tag><resource><data encoding="base64">${PNG}</data><mime>image/png</mime><width>2</width><height>2</height>` +
    `<resource-attributes><file-name>coast.png</file-name></resource-attributes></resource>`,
)}
${note("Packing", "<div>Boots, a map.</div>")}
</en-export>
`;

// The host's file dialog answers this file.
const chosen = join(mkdtempSync(join(tmpdir(), "corvella-enex-")), "Trip.enex");
const corvella = useCorvella({ env: { CORVELLA_SERVE_DIALOG_PATH: chosen } });
afterAll(() => rmSync(dirname(chosen), { recursive: true, force: true }));

type NoteRow = { id: string; title: string; is_deleted: number; folder_id: string | null };

describe("importing notes through the window", () => {
  let importer: ImportNotes;
  const live = async () => (await corvella.app.rows.select<NoteRow>("notes")).filter((n) => !n.is_deleted);

  beforeAll(async () => {
    await corvella.app.waitForApp();
    importer = new ImportNotes(corvella.app.page);
  });

  it("imports an Evernote file from the palette, reports its losses without a reload, and shows the note's picture", async () => {
    writeFileSync(chosen, EXPORT);
    await corvella.app.markPage();
    await new CommandPalette(corvella.app.page).run("Import notes…");
    await importer.start("A file…", "Evernote");

    await importer.report.waitFor();
    expect(await importer.summary.textContent()).toBe("Imported 2 notes, 1 folder and 1 attachment from Evernote");
    expect(await importer.losses.allTextContents()).toEqual(["Trip plans: an encrypted section"]);
    expect(await corvella.app.wasReloaded()).toBe(false);
    // Readable by assistive technology: nothing serious against WCAG 2.1 AA.
    await corvella.app.settled();
    await corvella.app.stillDrawn();
    const axe = await new AxeBuilder({ page: corvella.app.page }).include('[data-testid="import-report"]').withTags(["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"]).analyze();
    expect(axe.violations.filter((v) => v.impact === "serious" || v.impact === "critical").map((v) => v.id)).toEqual([]);
    await importer.reportButton("Close").click();
    await importer.report.waitFor({ state: "detached" });

    const dashboard = new NotesDashboard(corvella.app.page);
    await dashboard.openNote("Trip plans");
    const pictures = () =>
      dashboard.editor.content.locator("img").evaluateAll((all: HTMLImageElement[]) => all.map((img) => (img.complete ? img.naturalWidth : 0)));
    await expect.poll(pictures).toEqual([2]);
    await expect.poll(() => dashboard.editor.content.textContent()).toContain("encrypted section not imported");
  });

  it("moves exactly a second import to the trash once the user agrees, keeping the first", async () => {
    const first = await live();
    await new CommandPalette(corvella.app.page).run("Import notes…");
    await importer.start("A file…");
    await importer.report.waitFor();
    expect(await importer.summary.textContent()).toBe("Imported 2 notes, 1 folder and 1 attachment from Evernote");
    expect(await importer.report.getByTestId("import-remark").allTextContents()).toEqual(["These notes were imported before: this import made a second copy of them."]);

    await importer.reportButton("Move the imported notes to the trash").click();
    const confirm = new ConfirmDialog(corvella.app.page);
    await confirm.message.filter({ hasText: "The 2 imported notes go to the trash" }).waitFor();
    await confirm.ok.click();
    await importer.report.waitFor({ state: "detached" });
    await expect.poll(async () => (await live()).map((n) => n.id).sort()).toEqual(first.map((n) => n.id).sort());
    expect((await corvella.app.rows.select<NoteRow>("notes", { is_deleted: true })).map((n) => n.title).sort()).toEqual(["Packing", "Trip plans"]);
  });

  it("names the file and what is wrong with it, and stores nothing", async () => {
    const before = (await corvella.app.rows.select<NoteRow>("notes")).length;
    writeFileSync(chosen, EXPORT.replace("</en-export>", "<note><title>Broken"));
    await new CommandPalette(corvella.app.page).run("Import notes…");
    await importer.start("A file…");
    await importer.failed.waitFor();
    expect(await importer.failure.textContent()).toMatch(/^Trip\.enex: not a well-formed export \(line \d+: .+\)$/);
    expect((await corvella.app.rows.select<NoteRow>("notes")).length).toBe(before);
  });
});
