import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { NoteEditor } from "./pages/NoteEditor";
import { NotesDashboard } from "./pages/NotesDashboard";
import { useCorvella } from "./support/session";

// The host's open dialog answers this file; each case writes what the user "chose".
const chosen = join(mkdtempSync(join(tmpdir(), "corvella-image-file-")), "picked.png");
const corvella = useCorvella({ env: { CORVELLA_SERVE_DIALOG_PATH: chosen } });
afterAll(() => rmSync(dirname(chosen), { recursive: true, force: true }));

// A 2 × 2 red PNG.
const PNG = Buffer.from("iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEElEQVR4nGP4z8AARAwQCgAf7gP9i18U1AAAAABJRU5ErkJggg==", "base64");

describe("images into a note", () => {
  let editor: NoteEditor;

  const images = () =>
    editor.content.locator("img").evaluateAll((all: HTMLImageElement[]) => all.map((img) => ({ src: img.getAttribute("src"), width: img.complete ? img.naturalWidth : 0 })));

  beforeAll(async () => {
    await corvella.app.waitForApp();
    await new NotesDashboard(corvella.app.page).newNoteButton.click();
    editor = new NoteEditor(corvella.app.page);
    await editor.typeTitle("Pictures");
    await editor.typeContent("Here: ");
  });

  it("Insert image… (Ctrl+Shift+I) stores the chosen file as an attachment and shows it", async () => {
    writeFileSync(chosen, PNG);
    await editor.content.press("Control+Shift+I");
    await expect.poll(images).toEqual([{ src: expect.stringMatching(/^\/attachments\/[0-9a-f-]{36}\.png$/), width: 2 }]);
  });

  it("names a chosen file that is not an image in a toast and inserts nothing", async () => {
    writeFileSync(chosen, "<svg xmlns='http://www.w3.org/2000/svg'><script>alert(1)</script></svg>");
    await editor.content.press("Control+Shift+I");
    await corvella.app.page.getByText("Could not insert the image: the file is not a PNG, JPEG, GIF, WebP, AVIF, BMP or ICO image").waitFor();
    expect(await images()).toHaveLength(1);
  });

  it("stores an image file dropped on the editor and refuses an SVG with a toast", async () => {
    await editor.content.evaluate((area, bytes) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File(["<svg xmlns='http://www.w3.org/2000/svg'/>"], "logo.svg", { type: "image/svg+xml" }));
      transfer.items.add(new File([Uint8Array.from(bytes)], "dropped.png", { type: "image/png" }));
      const box = area.getBoundingClientRect();
      const at = { bubbles: true, cancelable: true, dataTransfer: transfer, clientX: box.left + 20, clientY: box.top + 10 };
      area.dispatchEvent(new DragEvent("dragover", at));
      area.dispatchEvent(new DragEvent("drop", at));
    }, [...PNG]);
    await corvella.app.page.getByText("logo.svg is not a PNG, JPEG, GIF, WebP, AVIF, BMP or ICO image").waitFor();
    await expect.poll(async () => (await images()).map((i) => i.width)).toEqual([2, 2]);
    const sources = (await images()).map((i) => i.src);
    expect(sources.every((s) => /^\/attachments\/[0-9a-f-]{36}\.png$/.test(s ?? ""))).toBe(true);
  });
});
