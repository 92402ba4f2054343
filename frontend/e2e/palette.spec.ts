import { beforeAll, describe, expect, it } from "vitest";
import { CommandPalette } from "./pages/CommandPalette";
import { NotesDashboard } from "./pages/NotesDashboard";
import { TrashDialog } from "./pages/TrashDialog";
import { LOCAL_USER_ID } from "./support/rows.mjs";
import { useCorvella } from "./support/session";

const corvella = useCorvella();

describe("command palette", () => {
  let palette: CommandPalette;
  let notes: NotesDashboard;

  beforeAll(async () => {
    const { app } = corvella;
    await app.waitForApp();
    await app.rows.insert("notes", [
      { title: "Groceries", content: "<p>buy fresh apricots and bread</p>", user_id: LOCAL_USER_ID },
      { title: "Diary", content: "<p>a quiet day</p>", user_id: LOCAL_USER_ID },
      {
        title: "Clipped page",
        content: '<p>zebra <img src="x" onerror="window.snippetRan = true"> crossing</p>',
        source_url: "https://example.com/zebra",
        user_id: LOCAL_USER_ID,
      },
    ]);
    await app.reload();
    palette = new CommandPalette(app.page);
    notes = new NotesDashboard(app.page);
    await notes.rowTitled("Groceries").waitFor();
  });

  it("finds a note by a word of its content and opens it with Enter", async () => {
    await palette.open();
    await palette.type("apric");
    await palette.noteHit("Groceries").waitFor();
    expect(await palette.noteHit("Groceries").locator("mark").innerText()).toBe("apricots");
    await corvella.app.page.keyboard.press("Enter");
    await palette.root.waitFor({ state: "detached" });
    await expect.poll(() => notes.editor.title.innerText()).toBe("Groceries");
    await notes.editor.close();
  });

  it("opens the trash with its command", async () => {
    const trash = new TrashDialog(corvella.app.page);
    await palette.run("Open Trash");
    await trash.root.waitFor();
    await corvella.app.page.keyboard.press("Escape");
    await trash.root.waitFor({ state: "detached" });
  });

  it("shows a clipped note's snippet without running what it carries", async () => {
    const { page } = corvella.app;
    await palette.open();
    await palette.type("zebra");
    const hit = palette.noteHit("Clipped page");
    await hit.waitFor();
    // Wait until every image in the hit has finished (or failed) loading, so an error handler would have run.
    await page.waitForFunction(() => [...document.querySelectorAll('[data-testid="palette-note-hit"] img')].every((img) => (img as HTMLImageElement).complete));
    // The image itself survives; only its handler is gone.
    expect(await hit.locator("img").count()).toBe(1);
    expect(await hit.locator("[onerror]").count()).toBe(0);
    expect(await page.evaluate(() => "snippetRan" in window)).toBe(false);
    await page.keyboard.press("Escape");
    await palette.root.waitFor({ state: "detached" });
  });

  it("shows every command for a blank query and closes on a second press of its key", async () => {
    await palette.open();
    expect(await palette.commands.allInnerTexts()).toHaveLength(19);
    expect(await palette.noteHits.count()).toBe(0);
    await corvella.app.page.keyboard.press("Control+Shift+K");
    await palette.root.waitFor({ state: "detached" });
  });
});
