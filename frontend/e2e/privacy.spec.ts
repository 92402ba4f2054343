import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { NotesDashboard } from "./pages/NotesDashboard";
import { LOCAL_USER_ID } from "./support/rows.mjs";
import { useCorvella } from "./support/session";

const corvella = useCorvella();

// A 1x1 PNG.
const png = Buffer.from("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGP4z8DwHwAFAAH/iZk9HQAAAABJRU5ErkJggg==", "base64");

/** Stands for every server on the network: it counts each request it gets. */
function imageServer(): Promise<{ origin: string; hits: Map<string, number>; server: Server }> {
  const hits = new Map<string, number>();
  const server = createServer((request, response) => {
    hits.set(request.url ?? "", (hits.get(request.url ?? "") ?? 0) + 1);
    response.writeHead(200, { "Content-Type": "image/png" }).end(png);
  });
  return new Promise((resolve) =>
    server.listen(0, "127.0.0.1", () => resolve({ origin: `http://127.0.0.1:${(server.address() as AddressInfo).port}`, hits, server })),
  );
}

describe("privacy of stored markup", () => {
  let remote: Awaited<ReturnType<typeof imageServer>>;
  let notes: NotesDashboard;
  const elsewhere: string[] = [];

  beforeAll(async () => {
    remote = await imageServer();
    const { app } = corvella;
    await app.waitForApp();
    const rows = app.rows;
    await rows.insert("folders", [{ name: "Clipped", icon: `${remote.origin}/icon.png`, user_id: LOCAL_USER_ID }]);
    await rows.insert("notes", [
      {
        title: "Clipped page",
        user_id: LOCAL_USER_ID,
        content:
          `<p>Photo <img src="${remote.origin}/photo.png"></p>` +
          `<video poster="${remote.origin}/poster.png"></video>` +
          `<div style="width:40px;height:40px;background:url('${remote.origin}/background.png')">bg</div>` +
          '<div class="cover-probe" style="position:fixed;inset:0;z-index:2147483647;background:rgb(255,0,0)">cover</div>',
      },
    ]);
    const own = new URL(app.page.url()).origin;
    // Loads the policy stops are reported as requests too; only answered ones left the page.
    app.page.on("requestfinished", (request) => {
      const url = request.url();
      if (!url.startsWith(own) && !url.startsWith("data:") && !url.startsWith("blob:")) elsewhere.push(url);
    });
    await app.reload();
    notes = new NotesDashboard(app.page);
    await notes.rowTitled("Clipped page").waitFor();
  });

  afterAll(() => new Promise<void>((resolve) => remote.server.close(() => resolve())));

  it("opens a note full of remote images without a single request leaving the app", async () => {
    const { page } = corvella.app;
    await notes.rowTitled("Clipped page").click();
    const bar = page.getByTestId("remote-images-bar");
    await bar.waitFor();
    expect(await bar.innerText()).toContain("Remote images are blocked to keep this note private");
    // The note drawn, every load its markup can start has started: wait for their answers.
    await corvella.app.settled();
    expect(Object.fromEntries(remote.hits)).toEqual({});
    expect(elsewhere).toEqual([]);
  });

  it("keeps a fixed-position cover inside the editor", async () => {
    const { page } = corvella.app;
    const content = notes.editor.content;
    const box = (await content.boundingBox())!;
    const cover = (await content.locator(".cover-probe").boundingBox())!;
    expect(cover.x).toBeGreaterThanOrEqual(box.x - 1);
    expect(cover.y).toBeGreaterThanOrEqual(box.y - 1);
    expect(cover.x + cover.width).toBeLessThanOrEqual(box.x + box.width + 1);
    // The app's own controls outside the note still take the pointer.
    const close = (await page.getByTestId("note-close").boundingBox())!;
    const hit = await page.evaluate(([x, y]) => document.elementFromPoint(x!, y!)?.closest(".cover-probe") !== null, [close.x + close.width / 2, close.y + close.height / 2]);
    expect(hit).toBe(false);
  });

  it("downloads the images into the note on the user's click, once each", async () => {
    const { page } = corvella.app;
    await page.getByRole("button", { name: "Download into this note" }).click();
    await page.getByTestId("remote-images-bar").waitFor({ state: "detached" });
    expect(Object.fromEntries(remote.hits)).toEqual({ "/photo.png": 1, "/poster.png": 1, "/background.png": 1 });

    const photo = notes.editor.content.locator("img").first();
    expect(await photo.getAttribute("src")).toMatch(/^\/attachments\/[0-9a-f-]{36}\.png$/);
    await expect.poll(() => photo.evaluate((img: HTMLImageElement) => img.complete && img.naturalWidth)).toBe(1);
    expect(await notes.editor.content.locator("video").getAttribute("poster")).toMatch(/^\/attachments\//);

    await notes.editor.close();
    await notes.editor.panel.waitFor({ state: "detached" });
    const [stored] = await corvella.app.rows.select<{ content: string }>("notes", { title: "Clipped page" });
    expect(stored?.content).not.toContain(remote.origin);
    expect(stored?.content.match(/\/attachments\/[0-9a-f-]{36}\.png/g)).toHaveLength(3);
    expect(elsewhere).toEqual([]);
  });
});
