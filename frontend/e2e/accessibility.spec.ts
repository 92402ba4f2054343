import AxeBuilder from "@axe-core/playwright";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { DEFAULT_THEME, type ThemeSettings } from "../src/appearance/theme";
import { presetThemes } from "../src/onboarding/presets";
import { BoardsView } from "./pages/BoardsView";
import { CommandPalette } from "./pages/CommandPalette";
import { FirstRun } from "./pages/FirstRun";
import type { CorvellaPage } from "./pages/CorvellaPage";
import { HistoryDialog } from "./pages/HistoryDialog";
import { ImportNotes } from "./pages/ImportNotes";
import { NotebooksSidebar } from "./pages/NotebooksSidebar";
import { NotesDashboard } from "./pages/NotesDashboard";
import { RemindersPanel } from "./pages/RemindersPanel";
import { SettingsScreen } from "./pages/SettingsScreen";
import { ThemeEditor } from "./pages/ThemeEditor";
import { TrashDialog } from "./pages/TrashDialog";
import { dayIn, isoDaysAgo, stampIn } from "./support/dates";
import { LOCAL_USER_ID } from "./support/rows.mjs";
import { useCorvella } from "./support/session";

const NOTE = "00000000-0000-4000-8000-0000000000c1";
// Rules against WCAG 2.1 A and AA; what stops a user (serious, critical) fails a screen.
const TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"];

/** The serious and critical violations on the page as it is now, one line each. */
async function violations(app: CorvellaPage): Promise<string[]> {
  // Colours are read as drawn once the screen has what it asked the host for
  // and nothing is fading any more: a colour on its way would be judged instead.
  await app.settled();
  await app.stillDrawn();
  const results = await new AxeBuilder({ page: app.page }).withTags(TAGS).analyze();
  return results.violations
    .filter((v) => v.impact === "serious" || v.impact === "critical")
    .flatMap((v) => v.nodes.map((n) => `${v.id} (${v.impact}): ${n.target.join(" ")} — ${n.failureSummary?.split("\n")[1]?.trim() ?? ""}`));
}

const uiEvent = (app: CorvellaPage, name: string) => app.page.evaluate((name) => window.dispatchEvent(new CustomEvent(name)), name);

describe("screens that assistive technology can read", () => {
  const corvella = useCorvella();
  let notes: NotesDashboard;
  const openNote = async () => {
    await notes.rowTitled("Groceries").click();
    await notes.editor.panel.waitFor();
  };

  beforeAll(async () => {
    const { app } = corvella;
    await app.waitForApp();
    const rows = app.rows;
    await rows.insert("folders", [{ name: "Work", user_id: LOCAL_USER_ID }]);
    await rows.insert("notes", [
      { id: NOTE, title: "Groceries", content: "<p>Buy <b>apricots</b></p>", user_id: LOCAL_USER_ID, tags: JSON.stringify(["Errands", "Home", "Weekly", "Market"]) },
      { title: "Diary", content: "<p>A quiet day</p>", user_id: LOCAL_USER_ID, pinned: true },
      { title: "Old list", content: "eggs", user_id: LOCAL_USER_ID, is_deleted: true, deleted_at: new Date().toISOString() },
    ]);
    await rows.insert("note_versions", [{ note_id: NOTE, title: "Groceries", content: "<p>Buy pears</p>", created_at: isoDaysAgo(1) }]);
    await rows.insert("reminders", [{ text: "Dentist", date: dayIn(40), time: "09:00", repeat: "none", user_id: LOCAL_USER_ID }]);
    await app.reload();
    notes = new NotesDashboard(app.page);
    await notes.rowTitled("Groceries").waitFor();
  });

  /** The boards view with a card in its first column; the card is added once. */
  let cardAdded = false;
  const boardWithCard = async () => {
    const boards = new BoardsView(corvella.app.page);
    await boards.open();
    await boards.columns.first().waitFor();
    // The columns can show before their cards have loaded, so a count could miss the card added earlier.
    if (cardAdded) return boards.card("Call the plumber").waitFor();
    await boards.addCard((await boards.columnNames())[0]!, "Call the plumber");
    cardAdded = true;
  };

  const screens: [string, () => Promise<unknown>][] = [
    ["dashboard with notes", async () => {}],
    ["editor panel", openNote],
    ["history", async () => {
      await openNote();
      await new HistoryDialog(corvella.app.page).open();
    }],
    ["share designer", async () => {
      await openNote();
      const more = corvella.app.page.getByRole("button", { name: "More tools" });
      if (await more.isVisible()) await more.click();
      await corvella.app.page.getByTestId("note-share").click();
      await corvella.app.page.getByTestId("share-dialog").waitFor();
    }],
    ["palette", () => new CommandPalette(corvella.app.page).open()],
    ["import notes", async () => {
      await new CommandPalette(corvella.app.page).run("Import notes…");
      await new ImportNotes(corvella.app.page).choose.waitFor();
    }],
    ["settings", () => new SettingsScreen(corvella.app.page).open()],
    ["theme editor", () => new ThemeEditor(corvella.app.page).open()],
    ["reminders panel", async () => {
      await uiEvent(corvella.app, "corvella:open-reminders");
      await new RemindersPanel(corvella.app.page).root.waitFor();
    }],
    ["boards", () => boardWithCard()],
    ["task dialog", async () => {
      await boardWithCard();
      await new BoardsView(corvella.app.page).openCard("Call the plumber");
    }],
    // The sidebar stays chosen from here on.
    ["folders sidebar and tabs", () => new NotebooksSidebar(corvella.app.page).showWith()],
    ["trash", () => new TrashDialog(corvella.app.page).openFromSidebar()],
  ];

  it.each(screens)("%s", async (_name, open) => {
    await corvella.app.reload();
    await corvella.app.waitForApp();
    await open();
    expect(await violations(corvella.app)).toEqual([]);
  });

  describe("in each theme", () => {
    const storeTheme = (theme: ThemeSettings) => corvella.app.rows.update("profiles", { theme_params: JSON.stringify(theme) }, { id: LOCAL_USER_ID });
    afterAll(() => storeTheme(DEFAULT_THEME));

    const themes: [string, ThemeSettings][] = [["default", DEFAULT_THEME], ...presetThemes.map((p): [string, ThemeSettings] => [p.name, p.theme])];
    // The dashboard holds what each theme colours: note rows on their tint, the accent's sort button and tab, muted dates.
    it.each(themes)("dashboard with notes in %s", async (_name, theme) => {
      await storeTheme(theme);
      await corvella.app.reload();
      await corvella.app.waitForApp();
      await notes.rowTitled("Groceries").waitFor();
      expect(await violations(corvella.app)).toEqual([]);
    });
  });

  it("reads the reminder alert and its custom snooze", async () => {
    const { app } = corvella;
    await app.reloadListening();
    await app.waitForApp();
    await app.rows.insert("reminders", [{ text: "Stand-up", ...stampIn(0), repeat: "none", user_id: LOCAL_USER_ID }]);
    // The host's scheduler looks every 30 seconds.
    await app.page.getByTestId("reminder-alert").waitFor({ timeout: 45_000 });
    expect(await violations(app)).toEqual([]);
    await app.page.getByTestId("reminder-alert-custom").click();
    await app.page.getByTestId("reminder-alert-minutes").fill("5");
    expect(await violations(app)).toEqual([]);
    await app.page.getByTestId("reminder-alert-dismiss").click();
  });

  it("reads the lock screen", async () => {
    const { app } = corvella;
    await app.call("SetAppLockPassword", "", "secret");
    await app.reload();
    await app.lockScreen.root.waitFor();
    expect(await violations(app)).toEqual([]);
  });
});

describe("the first-run chooser", () => {
  const corvella = useCorvella({ firstRun: true });

  it("reads both steps", async () => {
    await corvella.app.waitForApp();
    const guides = new FirstRun(corvella.app.page);
    await guides.chooser.waitFor();
    expect(await violations(corvella.app)).toEqual([]);
    await guides.button("chooser-skip-theme").click();
    await guides.button("chooser-skip-texture").waitFor();
    expect(await violations(corvella.app)).toEqual([]);
  });
});
