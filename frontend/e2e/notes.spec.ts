import { beforeAll, describe, expect, it } from "vitest";
import { NotesDashboard } from "./pages/NotesDashboard";
import { useCorvella } from "./support/session";
import { LOCAL_USER_ID } from "./support/rows.mjs";

const corvella = useCorvella();

interface StoredNote {
  id: string;
  title: string;
  content: string;
  pinned: boolean;
  is_deleted: number;
  deleted_at: string | null;
}

describe("notes dashboard", () => {
  let notes: NotesDashboard;

  const stored = (where: Record<string, unknown> = {}) => corvella.app.rows.select<StoredNote>("notes", where);

  beforeAll(async () => {
    await corvella.app.waitForApp();
    notes = new NotesDashboard(corvella.app.page);
  });

  it("creates a note once by typing, and further typing updates the same note", async () => {
    await notes.newNoteButton.click();
    await notes.editor.typeTitle("Groceries");
    await notes.editor.typeContent("milk and bread");
    // Autosave runs 10 s after the last change.
    await expect.poll(async () => (await stored()).length, { timeout: 15_000, interval: 500 }).toBe(1);
    const [first] = await stored();
    expect(first).toMatchObject({ title: "Groceries", content: "milk and bread", is_deleted: 0 });

    await notes.editor.typeContent(" and eggs");
    await expect
      .poll(async () => (await stored())[0]?.content, { timeout: 15_000, interval: 500 })
      .toBe("milk and bread and eggs");
    expect((await stored()).map((n) => n.id)).toEqual([first!.id]);

    await notes.editor.close();
    await notes.editor.panel.waitFor({ state: "detached" });
    await notes.rowTitled("Groceries").waitFor();
  });

  it("reopens, pins, sorts by name, searches and deletes to the trash, and undoes the delete", async () => {
    const { app } = corvella;
    await app.rows.insert("notes", [{ title: "Agenda", content: "call the plumber", user_id: LOCAL_USER_ID }]);
    await app.page.evaluate(() => window.dispatchEvent(new CustomEvent("corvella:notes-refresh")));
    await notes.rowTitled("Agenda").waitFor();

    await notes.rowTitled("Groceries").click();
    await expect.poll(() => notes.editor.title.innerText()).toBe("Groceries");
    await notes.editor.pinButton.click();
    await notes.editor.close();
    await notes.list("pinned-notes").getByText("Groceries").waitFor();
    await expect.poll(async () => (await stored({ title: "Groceries" }))[0]?.pinned).toBe(true);

    await notes.sortBy("name");
    await expect.poll(() => notes.titles()).toEqual(["Groceries", "Agenda"]);

    await notes.searchFor("plumber");
    await expect.poll(() => notes.titles()).toEqual(["Agenda"]);
    await notes.searchFor("");

    await notes.deleteNote("Agenda");
    await app.confirmDialog.ok.click();
    await notes.rowTitled("Agenda").waitFor({ state: "detached" });
    await expect
      .poll(async () => (await stored({ title: "Agenda" }))[0]?.is_deleted)
      .toBe(1);

    await notes.undoButton.click();
    await notes.rowTitled("Agenda").waitFor();
    await expect
      .poll(async () => (await stored({ title: "Agenda" }))[0]?.is_deleted)
      .toBe(0);
  });

  it("stores a pasted image as an attachment", async () => {
    const { page } = corvella.app;
    await notes.newNoteButton.click();
    await notes.editor.content.click();
    await page.evaluate(async () => {
      // A 1×1 PNG, pasted the way the clipboard hands over an image file.
      const png = Uint8Array.from(
        atob("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=="),
        (c) => c.charCodeAt(0),
      );
      const data = new DataTransfer();
      data.items.add(new File([png], "dot.png", { type: "image/png" }));
      const target = document.querySelector('[data-testid="rich-editor"]')!;
      target.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
    });
    const image = notes.editor.content.locator("img");
    await image.waitFor();
    expect(await image.getAttribute("src")).toMatch(/^\/attachments\//);
    await notes.editor.close();
  });

  it("refuses to close a note whose title is longer than 2,000 characters", async () => {
    const { app } = corvella;
    await notes.newNoteButton.click();
    await notes.editor.title.click();
    await app.page.keyboard.insertText("x".repeat(2001));
    await notes.editor.close();
    await app.toast("Please fix errors before saving the note").waitFor();
    expect(await notes.editor.panel.isVisible()).toBe(true);
    await notes.editor.title.click();
    await app.page.keyboard.press("End");
    await app.page.keyboard.press("Backspace");
    await notes.editor.close();
    await notes.editor.panel.waitFor({ state: "detached" });
  });

  it("opens a note from a deep link", async () => {
    const { app } = corvella;
    const [agenda] = await stored({ title: "Agenda" });
    await app.page.evaluate((id) => {
      window.history.pushState({}, "", `/dashboard?note=${id}`);
      window.dispatchEvent(new PopStateEvent("popstate"));
    }, agenda!.id);
    await expect.poll(() => notes.editor.title.innerText()).toBe("Agenda");
    expect(new URL(app.page.url()).searchParams.get("note")).toBeNull();
    await notes.editor.close();
    await notes.editor.panel.waitFor({ state: "detached" });
  });

  it("renders a clipped note with an event-handler image and a script link without running anything", async () => {
    const { app } = corvella;
    // The port this host's clipper took, which it printed once it listened: never another Corvella's.
    const clipper = corvella.clipperAddress;
    const token = await app.call<string>("GetClipperToken");
    const response = await fetch(`${clipper}/notes`, {
      method: "POST",
      headers: { "Content-Type": "application/json", "X-Corvella-Token": token },
      body: JSON.stringify({
        title: 'Clipped <img src=x onerror="window.e2eMarker=\'title\'">',
        content: '<p>page</p><img src=x onerror="window.e2eMarker=\'content\'"><a href="javascript:window.e2eMarker=\'link\'">go</a>',
      }),
    });
    expect(response.status).toBeLessThan(300);
    await app.page.evaluate(() => window.dispatchEvent(new CustomEvent("corvella:notes-refresh")));
    const row = notes.rows.filter({ hasText: "Clipped" });
    await row.waitFor();
    await row.click();
    await notes.editor.content.getByText("go").click({ modifiers: ["Control"] });
    // The click's handler runs at once; what it could start (an address opened, a load) is answered before this resolves.
    await app.settled();
    expect(await app.page.evaluate(() => window.e2eMarker ?? null)).toBeNull();
    expect(await notes.editor.panel.locator("[onerror]").count()).toBe(0);
    expect(await notes.editor.content.locator('a[href^="javascript:"]').count()).toBe(0);
  });
});
