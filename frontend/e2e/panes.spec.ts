import { beforeAll, describe, expect, it } from "vitest";
import { FolderTabs } from "./pages/FolderTabs";
import { NotesDashboard } from "./pages/NotesDashboard";
import { useCorvella } from "./support/session";

const corvella = useCorvella();

describe("notes made and arranged as a user does", () => {
  let notes: NotesDashboard;
  let tabs: FolderTabs;

  beforeAll(async () => {
    await corvella.app.waitForApp();
    notes = new NotesDashboard(corvella.app.page);
    tabs = new FolderTabs(corvella.app.page);
  });

  it("lists a note made inside a folder in that folder, also after a reload", async () => {
    await tabs.create("Work");
    await tabs.tab("Work").click();
    await notes.newNoteButton.click();
    await notes.editor.typeTitle("Standup");
    await notes.editor.close();
    await notes.rowTitled("Standup").waitFor();
    await corvella.app.reload();
    await corvella.app.waitForApp();
    await notes.rowTitled("Standup").waitFor();
    await tabs.all.click();
    await notes.rowTitled("Standup").waitFor();
    await tabs.tab("Work").click();
    expect(await notes.titles()).toEqual(["Standup"]);
  });

  it("shows an editor after Ctrl+N in split view", async () => {
    const page = corvella.app.page;
    await notes.rowTitled("Standup").click();
    await page.getByLabel("More tools").click();
    await page.getByTestId("note-split-view").click();
    await page.getByTestId("pane-main").waitFor();
    await notes.editor.title.click();
    await page.keyboard.press("Control+n");
    // The old note's title shows until the new note's editor takes its place.
    await expect.poll(() => notes.editor.title.innerText()).toBe("");
    expect(await page.getByTestId("note-editor-panel").count()).toBe(1);
  });

  it("keeps every typed character through Link Note and the pick of its target", async () => {
    const page = corvella.app.page;
    await notes.editor.close();
    await tabs.all.click();
    await notes.newNoteButton.click();
    await notes.editor.typeTitle("Plans");
    await notes.editor.typeContent("see also the standup");
    await notes.editor.content.getByText("see also the standup").dblclick({ position: { x: 40, y: 5 } });
    const selected = await page.evaluate(() => getSelection()?.toString().trim());
    expect(selected).toBeTruthy();
    await page.getByRole("button", { name: "Link Note", exact: true }).click();
    await page.getByTestId("pane-main").waitFor();
    await notes.editor.content.press("End");
    await notes.editor.content.pressSequentially(" today");
    await notes.rowTitled("Standup").click();
    await page.getByTestId("pane-main").waitFor({ state: "detached" });
    await expect.poll(() => notes.editor.content.innerText()).toContain("today");
    // The editor puts the link in a moment after the dialog is back, over the word that was selected.
    await expect.poll(async () => (await notes.editor.content.locator("a").allInnerTexts()).map((text) => text.trim())).toEqual([selected]);
    expect((await notes.editor.content.innerText()).replace(/\s+/g, " ").trim()).toMatch(/^see also the standup today/);
  });
});
