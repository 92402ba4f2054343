import { beforeAll, describe, expect, it } from "vitest";
import { NotesDashboard } from "./pages/NotesDashboard";
import { useCorvella } from "./support/session";
import { LOCAL_USER_ID } from "./support/rows.mjs";

const corvella = useCorvella();

describe("reordering notes by dragging", () => {
  let notes: NotesDashboard;

  const storedOrder = async () =>
    (await corvella.app.rows.select<{ title: string }>("notes", {}, [{ column: "position", ascending: true }])).map((n) => n.title);

  beforeAll(async () => {
    const { app } = corvella;
    await app.waitForApp();
    const rows = ["First", "Second", "Third"].map((title, position) => ({ title, content: "", user_id: LOCAL_USER_ID, position }));
    await app.rows.insert("notes", rows);
    await app.reload();
    notes = new NotesDashboard(app.page);
    await notes.rowTitled("Third").waitFor();
  });

  it("moves a note with the keyboard, writes the order, and keeps it after a reload", async () => {
    const { app } = corvella;
    expect(await notes.titles()).toEqual(["First", "Second", "Third"]);
    await notes.rowTitled("Third").getByLabel("Drag to move note").focus();
    await app.page.keyboard.press("Space");
    await app.page.keyboard.press("ArrowUp");
    await app.page.keyboard.press("ArrowUp");
    await app.page.keyboard.press("Space");

    await expect.poll(() => notes.titles()).toEqual(["Third", "First", "Second"]);
    await expect.poll(storedOrder).toEqual(["Third", "First", "Second"]);
    await app.reload();
    await notes.rowTitled("Third").waitFor();
    expect(await notes.titles()).toEqual(["Third", "First", "Second"]);
  });

  it("moves a note to the top with the mouse", async () => {
    const { page } = corvella.app;
    const handle = notes.rowTitled("Second").getByLabel("Drag to move note");
    const target = notes.rowTitled("Third");
    const from = (await handle.boundingBox())!;
    const to = (await target.boundingBox())!;
    await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2);
    await page.mouse.down();
    // Past the library's drag threshold in small steps, then over the first row's upper half.
    for (let i = 1; i <= 12; i++) await page.mouse.move(from.x + from.width / 2, from.y - (i * (from.y - to.y + 10)) / 12);
    await page.mouse.up();
    await expect.poll(() => notes.titles()).toEqual(["Second", "Third", "First"]);
  });
});
