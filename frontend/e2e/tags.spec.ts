import { beforeAll, describe, expect, it } from "vitest";
import { NotebooksSidebar } from "./pages/NotebooksSidebar";
import { NotesDashboard } from "./pages/NotesDashboard";
import { NoteTags } from "./pages/NoteTags";
import { useCorvella } from "./support/session";

const corvella = useCorvella();
const USER = "00000000-0000-4000-8000-000000000001";

interface StoredNote {
  title: string;
  tags: string;
}

describe("tags on notes", () => {
  let notes: NotesDashboard;
  let tags: NoteTags;

  const storedTags = async (): Promise<Record<string, string[]>> => {
    const rows: StoredNote[] = JSON.parse(await corvella.app.call<string>("DBSelect", "notes", JSON.stringify({ filters: [], order: [], limit: 0 })));
    return Object.fromEntries(rows.map((n) => [n.title, JSON.parse(n.tags) as string[]]));
  };

  beforeAll(async () => {
    const { app } = corvella;
    await app.waitForApp();
    const rows = [
      { title: "Rent", content: "<p>pay by the first</p>", tags: '["Money"]' },
      { title: "Groceries", content: "<p>milk</p>", tags: '["home"]' },
      { title: "Garden", content: "<p>water the roses</p>" },
    ].map((row, position) => ({ ...row, user_id: USER, position }));
    await app.call("DBInsert", "notes", JSON.stringify(rows));
    await app.reload();
    notes = new NotesDashboard(app.page);
    tags = new NoteTags(app.page);
    await notes.rowTitled("Garden").waitFor();
  });

  it("adds tags with the keyboard, one completed from the tags in use, and saves them with the note", async () => {
    await notes.openNote("Garden");
    await tags.field.click();
    await tags.field.pressSequentially("outdoors");
    await tags.field.press("Enter");
    await tags.field.pressSequentially("weekly,");
    // "HO" offers "home"; Down and Enter take it in the case it is stored in.
    await tags.field.pressSequentially("HO");
    await expect.poll(() => tags.suggestions.allInnerTexts()).toEqual(["home"]);
    await tags.field.press("ArrowDown");
    await tags.field.press("Enter");
    // A name the note already has is refused, in any case.
    await tags.field.pressSequentially("Weekly");
    await tags.field.press("Enter");
    await corvella.app.page.getByText('The note already has the tag "weekly"').waitFor();
    await tags.field.fill("");
    // Backspace in the empty field takes the last tag back.
    await tags.field.press("Backspace");
    await expect.poll(() => tags.onNote()).toEqual(["outdoors", "weekly"]);
    await tags.field.press("ArrowDown");
    await tags.field.pressSequentially("home");
    await tags.field.press("Enter");
    await expect.poll(() => tags.onNote()).toEqual(["outdoors", "weekly", "home"]);

    await notes.editor.close();
    await expect.poll(async () => (await storedTags())["Garden"]).toEqual(["outdoors", "weekly", "home"]);
  });

  it("filters the lists to a chip's tag until the filter chip is removed", async () => {
    await tags.rowChip(notes.rowTitled("Garden"), "home").click();
    await expect.poll(() => notes.titles()).toEqual(expect.arrayContaining(["Groceries", "Garden"]));
    await expect.poll(async () => (await notes.titles()).length).toBe(2);
    await expect.poll(() => tags.filterChip.innerText()).toBe("home");

    // With a search on top.
    await notes.searchFor("milk");
    await expect.poll(() => notes.titles()).toEqual(["Groceries"]);
    await notes.searchFor("");

    await tags.filterChip.getByRole("button", { name: "Stop filtering by tag home" }).click();
    await expect.poll(async () => (await notes.titles()).length).toBe(3);
  });

  it("renames a tag on every note from the sidebar, and undo takes the rename back", async () => {
    const sidebar = new NotebooksSidebar(corvella.app.page);
    await sidebar.showWith();
    await expect.poll(() => tags.sidebarTag("home").innerText()).toMatch(/home\s*2/);

    await tags.renameInSidebar("home", "Household");
    await expect.poll(async () => {
      const stored = await storedTags();
      return [stored["Groceries"], stored["Garden"]];
    }).toEqual([["Household"], ["outdoors", "weekly", "Household"]]);
    await tags.sidebarTag("Household").waitFor();
    await expect.poll(() => tags.rowChip(notes.rowTitled("Groceries"), "Household").count()).toBe(1);

    await notes.undoButton.click();
    await expect.poll(async () => {
      const stored = await storedTags();
      return [stored["Groceries"], stored["Garden"]];
    }).toEqual([["home"], ["outdoors", "weekly", "home"]]);
    await tags.sidebarTag("home").waitFor();
    expect(await tags.sidebarTag("Household").count()).toBe(0);
  });
});
