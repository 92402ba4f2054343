import { readFile } from "node:fs/promises";
import { beforeAll, describe, expect, it } from "vitest";
import { NotesDashboard } from "./pages/NotesDashboard";
import { ShareDesigner } from "./pages/ShareDesigner";
import { LOCAL_USER_ID } from "./support/rows.mjs";
import { useCorvella } from "./support/session";

const corvella = useCorvella();

/** Width and height from a PNG's header. */
function pngSize(bytes: Buffer): { width: number; height: number } {
  expect(bytes.subarray(1, 4).toString("latin1")).toBe("PNG");
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

describe("share as image", () => {
  let notes: NotesDashboard;
  let designer: ShareDesigner;

  beforeAll(async () => {
    const { app } = corvella;
    await app.waitForApp();
    await app.rows.insert("notes", [
      { title: "Quote", content: "<b>Stay</b> curious", user_id: LOCAL_USER_ID },
      { title: "Blank", content: "", user_id: LOCAL_USER_ID },
      { title: "Long read", content: Array.from({ length: 60 }, (_, i) => `<p>Paragraph ${i + 1} of a long read</p>`).join(""), user_id: LOCAL_USER_ID },
    ]);
    await app.reload();
    notes = new NotesDashboard(app.page);
    designer = new ShareDesigner(app.page);
    await notes.rowTitled("Quote").waitFor();
  });

  const openDesigner = async (title: string) => {
    const { page } = corvella.app;
    await notes.openNote(title);
    const more = page.getByRole("button", { name: "More tools" });
    if (await more.isVisible()) await more.click();
    await page.getByTestId("note-share").click();
    await designer.root.waitFor();
  };

  const closeAll = async () => {
    await corvella.app.page.getByTestId("share-close").click();
    await designer.root.waitFor({ state: "detached" });
    await notes.editor.close();
    await notes.editor.panel.waitFor({ state: "detached" });
  };

  it("downloads a 9:16 card as a PNG twice the preview's size", async () => {
    await openDesigner("Quote");
    expect(await designer.card.innerText()).toContain("Stay curious");
    await designer.ratio("9:16").click();
    expect(await designer.ratio("9:16").getAttribute("aria-pressed")).toBe("true");
    const preview = await designer.cardSize();
    const download = await designer.download();
    expect(download.suggestedFilename()).toMatch(/^corvella-\d{13}\.png$/);
    await corvella.app.toast("Image saved successfully", "success").waitFor();
    const size = pngSize(await readFile((await download.path())!));
    expect(size).toEqual({ width: preview.width * 2, height: preview.height * 2 });
    expect(preview.height / preview.width).toBeCloseTo(16 / 9, 2);
  });

  it("keeps the design for the next note, and says when the browser cannot share", async () => {
    await corvella.app.page.getByTestId("share-font-size").fill("40");
    await designer.theme("Neon").click();
    const text = designer.card.getByTestId("share-card-text");
    expect(await text.evaluate((el) => [getComputedStyle(el).fontSize, getComputedStyle(el).fontFamily, getComputedStyle(el).color])).toEqual([
      "40px",
      '"Space Mono"',
      "rgb(56, 249, 215)",
    ]);
    await closeAll();

    await openDesigner("Blank");
    expect(await designer.card.innerText()).toContain("Write something beautiful...");
    expect(await designer.ratio("9:16").getAttribute("aria-pressed")).toBe("true");
    expect(await designer.theme("Neon").getAttribute("aria-pressed")).toBe("true");

    await designer.shareButton.click();
    await corvella.app.toast("Web Share API is not supported in your browser. Download instead.", "error").waitFor();
    expect(await designer.root.isVisible()).toBe(true);
    await closeAll();
  });

  it("scrolls a long note's text inside the card with no bar drawn, and the image keeps the card's size", async () => {
    await openDesigner("Long read");
    const text = designer.card.getByTestId("share-card-text");
    const box = () => text.evaluate((el: HTMLElement) => ({ scrolled: el.scrollTop, overflows: el.scrollHeight > el.clientHeight, bar: el.offsetWidth - el.clientWidth }));
    expect(await box()).toEqual({ scrolled: 0, overflows: true, bar: 0 });
    await text.hover();
    await corvella.app.page.mouse.wheel(0, 400);
    await expect.poll(async () => (await box()).scrolled).toBeGreaterThan(0);

    const preview = await designer.cardSize();
    const size = pngSize(await readFile((await (await designer.download()).path())!));
    expect(size).toEqual({ width: preview.width * 2, height: preview.height * 2 });
    await closeAll();
  });
});
