import { beforeAll, describe, expect, it } from "vitest";
import { BoardsView } from "./pages/BoardsView";
import { NotesDashboard } from "./pages/NotesDashboard";
import { PasswordPrompt } from "./pages/PasswordPrompt";
import { LOCAL_USER_ID, type Rows } from "./support/rows.mjs";
import { useCorvella } from "./support/session";

const corvella = useCorvella();

interface StoredNote {
  id: string;
  title: string;
  is_deleted: number;
  is_protected: boolean;
  password: string | null;
}

describe("protected notes", () => {
  let notes: NotesDashboard;
  let prompt: PasswordPrompt;
  let rows: Rows;
  const note = async (title: string) => (await rows.select<StoredNote>("notes", { title }))[0]!;

  beforeAll(async () => {
    const { app } = corvella;
    await app.waitForApp();
    rows = app.rows;
    await rows.insert("notes", [
      { title: "Vault", content: "codes", user_id: LOCAL_USER_ID },
      { title: "Legacy", content: "old", user_id: LOCAL_USER_ID, is_protected: true, password: "plain-secret" },
      ...["One", "Two", "Three"].map((title) => ({ title, content: "", user_id: LOCAL_USER_ID, is_protected: title === "Two", password: title === "Two" ? "x" : "" })),
    ]);
    await app.reload();
    notes = new NotesDashboard(app.page);
    prompt = new PasswordPrompt(app.page);
    await notes.rowTitled("Vault").waitFor();
  });

  const deleteWith = async (title: string, password: string | null) => {
    await notes.deleteNote(title);
    await corvella.app.confirmDialog.ok.click();
    expect(await prompt.message.innerText()).toBe(`"${title}" is protected. Enter password to delete:`);
    if (password === null) await corvella.app.page.keyboard.press("Escape");
    else await prompt.answer(password);
  };

  it("protects a note from the panel and stores the 97-character hashed form", async () => {
    const { page } = corvella.app;
    await notes.rowTitled("Vault").click();
    await page.getByRole("button", { name: "More tools" }).click();
    await page.getByTestId("note-protect").click();
    expect(await prompt.message.innerText()).toBe("Enter a password to protect this note from deletion:");
    // Focus is in the field: typing goes straight into it.
    await page.keyboard.type("open sesame");
    await page.keyboard.press("Enter");
    await expect.poll(() => page.getByTestId("note-protect").getAttribute("aria-label")).toBe("Protected (Click to unlock)");
    await notes.editor.close();
    await notes.editor.panel.waitFor({ state: "detached" });
    await expect.poll(async () => (await note("Vault")).is_protected).toBe(true);
    expect((await note("Vault")).password).toMatch(/^[0-9a-f]{32}\$[0-9a-f]{64}$/);
  });

  it.each([
    ["a wrong password", "sesame"],
    ["a cancelled prompt", null],
  ])("keeps the note after %s", async (_case, password) => {
    await deleteWith("Vault", password);
    await corvella.app.page.getByText("Incorrect password. Deletion cancelled.").first().waitFor();
    expect(await notes.rowTitled("Vault").isVisible()).toBe(true);
    expect((await note("Vault")).is_deleted).toBe(0);
  });

  it.each([
    ["Vault", "open sesame"],
    ["Legacy", "plain-secret"],
  ])("trashes %s with its right password", async (title, password) => {
    await deleteWith(title, password);
    await notes.rowTitled(title).waitFor({ state: "detached" });
    await expect.poll(async () => (await note(title)).is_deleted).toBe(1);
  });

  it("bulk deletion trashes the unprotected notes and skips the protected one", async () => {
    const { app } = corvella;
    for (const title of ["One", "Two", "Three"]) await app.page.getByRole("checkbox", { name: `Select ${title}` }).check();
    await app.page.getByTestId("selection-bar").getByRole("button", { name: "Delete" }).click();
    await app.confirmDialog.ok.click();
    await app.page.getByText("1 protected note(s) skipped. Unlock them first to delete.").waitFor();
    await expect.poll(async () => [(await note("One")).is_deleted, (await note("Two")).is_deleted, (await note("Three")).is_deleted]).toEqual([1, 0, 1]);
    expect(await prompt.root.count()).toBe(0);
  });

  it("removes protection with a confirmation only, leaving the password empty", async () => {
    const { app } = corvella;
    await notes.rowTitled("Two").click();
    await app.page.getByRole("button", { name: "More tools" }).click();
    await app.page.getByTestId("note-protect").click();
    expect(await app.confirmDialog.message.innerText()).toBe("Remove deletion protection?");
    await app.confirmDialog.ok.click();
    await notes.editor.close();
    await notes.editor.panel.waitFor({ state: "detached" });
    await expect.poll(async () => (await note("Two")).is_protected).toBe(false);
    expect((await note("Two")).password ?? "").toBe("");
  });

  it("a note protected from a task card's linked note stays protected and asks for its password on delete", async () => {
    const { app } = corvella;
    const [column] = await rows.select<{ id: string }>("kanban_columns", { name: "To Do" });
    const [trip] = await rows.insert<{ id: string }>("notes", [{ title: "Trip", content: "tent", user_id: LOCAL_USER_ID }]);
    await rows.insert("tasks", [{ text: "Pack", column_id: column!.id, linked_note_id: trip!.id, position: 0, user_id: LOCAL_USER_ID }]);
    const boards = new BoardsView(app.page);
    await boards.open();
    await boards.openCard("Pack");
    await boards.taskDialog.getByTestId("task-linked-note").getByTestId("task-view-note").click();
    await app.page.getByRole("button", { name: "More tools" }).click();
    await app.page.getByTestId("note-protect").click();
    await app.page.keyboard.type("card secret");
    await app.page.keyboard.press("Enter");
    await expect.poll(() => app.page.getByTestId("note-protect").getAttribute("aria-label")).toBe("Protected (Click to unlock)");
    await app.page.getByTestId("note-close").click();
    await expect.poll(async () => (await note("Trip")).is_protected, { timeout: 10_000 }).toBe(true);
    expect((await note("Trip")).password).toMatch(/^[0-9a-f]{32}\$[0-9a-f]{64}$/);

    await app.reload();
    await notes.rowTitled("Trip").waitFor();
    await deleteWith("Trip", "wrong");
    await app.page.getByText("Incorrect password. Deletion cancelled.").first().waitFor();
    expect((await note("Trip")).is_deleted).toBe(0);
  });
});
