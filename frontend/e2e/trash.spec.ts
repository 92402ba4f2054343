import { beforeAll, describe, expect, it } from "vitest";
import { HistoryDialog } from "./pages/HistoryDialog";
import { NotesDashboard } from "./pages/NotesDashboard";
import { TrashDialog } from "./pages/TrashDialog";
import { LOCAL_USER_ID, type Rows } from "./support/rows.mjs";
import { useCorvella } from "./support/session";

const corvella = useCorvella();

interface StoredNote {
  id: string;
  title: string;
  content: string;
  folder_id: string | null;
  is_deleted: number;
}

describe("trash and version history", () => {
  let notes: NotesDashboard;
  let trash: TrashDialog;
  let history: HistoryDialog;
  let rows: Rows;
  let workId: string;

  beforeAll(async () => {
    const { app } = corvella;
    await app.waitForApp();
    rows = app.rows;
    const [work] = await rows.insert<{ id: string }>("folders", [{ name: "Work", user_id: LOCAL_USER_ID }]);
    workId = work!.id;
    await rows.insert("notes", [
      { title: "Budget", content: "numbers", user_id: LOCAL_USER_ID, folder_id: workId },
      { title: "Diary", content: "day one", user_id: LOCAL_USER_ID },
    ]);
    await app.reload();
    notes = new NotesDashboard(app.page);
    trash = new TrashDialog(app.page);
    history = new HistoryDialog(app.page);
    await notes.rowTitled("Budget").waitFor();
  });

  it("restores a deleted note into its folder, reloading the UI when the trash closes", async () => {
    const { app } = corvella;
    await notes.deleteNote("Budget");
    await app.confirmDialog.ok.click();
    await notes.rowTitled("Budget").waitFor({ state: "detached" });

    await trash.openFromSidebar();
    await trash.entry("Budget").waitFor();
    await trash.restore("Budget");
    await app.markPage();
    await trash.close();
    await expect.poll(() => app.wasReloaded()).toBe(true);

    await notes.rowTitled("Budget").waitFor();
    const [budget] = await rows.select<StoredNote>("notes", { title: "Budget" });
    expect(budget).toMatchObject({ is_deleted: 0, folder_id: workId });
    await app.page.getByTestId("notebooks-sidebar").getByText("Work", { exact: true }).click();
    await expect.poll(() => notes.titles()).toEqual(["Budget"]);
    await app.page.getByTestId("notebooks-sidebar").getByText("All Notes", { exact: true }).click();
    await notes.rowTitled("Diary").waitFor();
  });

  it("does not reload when the trash is opened and closed without acting, and says when it is empty", async () => {
    const { app } = corvella;
    await app.markPage();
    await trash.openFromSidebar();
    await trash.empty.waitFor();
    expect(await trash.root.getByText("Notes are deleted forever after 30 days in the trash.").isVisible()).toBe(true);
    await app.page.keyboard.press("Escape");
    await trash.root.waitFor({ state: "detached" });
    expect(await app.wasReloaded()).toBe(false);
  });

  it("keeps versions of edits five minutes apart, and a restore keeps the replaced text as a version", async () => {
    const { app } = corvella;
    const [diary] = await rows.select<StoredNote>("notes", { title: "Diary" });
    const edit = async (text: string) => {
      await notes.openNote("Diary");
      await notes.editor.typeContent(text);
      await notes.editor.close();
      await notes.editor.panel.waitFor({ state: "detached" });
      await expect.poll(async () => (await rows.select<StoredNote>("notes", { id: diary!.id }))[0]?.content).toContain(text);
    };
    await edit(" two");
    await edit(" three");
    // The host's clock cannot be moved in the browser host: the versions are made older instead.
    await rows.ageVersions(diary!.id, 6);
    await edit(" four");

    await notes.openNote("Diary");
    await history.open();
    expect(await history.title.innerText()).toBe("History: Diary");
    await expect.poll(() => history.versions.count()).toBe(2);
    await history.versions.nth(1).click();
    expect(await history.preview.innerText()).toBe("day one");

    await rows.ageVersions(diary!.id, 6);
    const [replaced] = await rows.select<StoredNote>("notes", { id: diary!.id });
    // The UI reloads soon after the toast: look for it from before the click.
    const restoredToast = app.toast("Version restored", "success").waitFor();
    await history.restoreButton.click();
    await restoredToast;
    await app.page.waitForEvent("load");
    await notes.rowTitled("Diary").waitFor();
    const [restored] = await rows.select<StoredNote>("notes", { id: diary!.id });
    expect(restored!.content).toBe("day one");
    const versions = await rows.select<{ content: string }>("note_versions", { note_id: diary!.id });
    expect(versions).toHaveLength(3);
    expect(versions.map((v) => v.content)).toContain(replaced!.content);
  });

  it("deletes a note forever with its versions", async () => {
    const { app } = corvella;
    const [diary] = await rows.select<StoredNote>("notes", { title: "Diary" });
    expect((await rows.select("note_versions", { note_id: diary!.id })).length).toBeGreaterThan(0);
    await notes.deleteNote("Diary");
    await app.confirmDialog.ok.click();
    await notes.rowTitled("Diary").waitFor({ state: "detached" });

    await trash.openFromSidebar();
    await trash.deleteForever("Diary");
    await trash.empty.waitFor();
    await trash.close();
    await notes.rowTitled("Budget").waitFor();
    expect(await rows.select("notes", { id: diary!.id })).toEqual([]);
    expect(await rows.select("note_versions", { note_id: diary!.id })).toEqual([]);
  });

  it("a restore inside five minutes of the last version keeps the current text, and its undo works after the reload", async () => {
    const { app } = corvella;
    await rows.insert("notes", [{ title: "Plan", content: "first plan", user_id: LOCAL_USER_ID }]);
    await app.reload();
    await notes.rowTitled("Plan").waitFor();
    const [plan] = await rows.select<StoredNote>("notes", { title: "Plan" });
    const storedPlan = async () => (await rows.select<StoredNote>("notes", { id: plan!.id }))[0]?.content;

    // Edit, save, and open History at once: the one version was made seconds ago.
    await notes.openNote("Plan");
    await notes.editor.typeContent(" revised");
    await notes.editor.close();
    await expect.poll(storedPlan).toContain("revised");
    const current = await storedPlan();
    await notes.openNote("Plan");
    await history.open();
    await expect.poll(() => history.versions.count()).toBe(1);
    await history.versions.nth(0).click();

    const restoredToast = app.toast("Version restored", "success").waitFor();
    await history.restoreButton.click();
    await restoredToast;
    await app.page.waitForEvent("load");
    await notes.rowTitled("Plan").waitFor();
    expect(await storedPlan()).toBe("first plan");
    const versions = await rows.select<{ content: string }>("note_versions", { note_id: plan!.id });
    expect(versions.map((v) => v.content)).toContain(current);

    // The restore's undo survived the reload.
    await expect.poll(() => notes.undoButton.isEnabled()).toBe(true);
    await notes.undoButton.click();
    await expect.poll(storedPlan).toBe(current);
  });
});
