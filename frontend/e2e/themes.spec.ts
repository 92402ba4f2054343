import { beforeAll, describe, expect, it } from "vitest";
import { FirstRun } from "./pages/FirstRun";
import { NotesDashboard } from "./pages/NotesDashboard";
import { ThemeEditor } from "./pages/ThemeEditor";
import { useCorvella, type Session } from "./support/session";

/** The profile row as the host stores it. */
async function profile(corvella: Session): Promise<{ theme_params: string | null; has_seen_onboarding: unknown }> {
  const rows = await corvella.app.rows.select<{ theme_params: string | null; has_seen_onboarding: unknown }>("profiles");
  return rows[0] ?? { theme_params: null, has_seen_onboarding: null };
}

describe("themes and textures", () => {
  const corvella = useCorvella();
  let editor: ThemeEditor;

  beforeAll(async () => {
    await corvella.app.waitForApp();
    editor = new ThemeEditor(corvella.app.page);
  });

  it("keeps a changed accent colour across a reload, from the profile", async () => {
    await editor.open();
    await editor.accentField.fill("#12AB9F");
    expect(await editor.rootProperty("--primary")).toBe("175 81% 37.1%");
    await expect.poll(async () => JSON.parse((await profile(corvella)).theme_params ?? "{}").accent).toBe("#12AB9F");
    await editor.close();

    // Without the local copy, only the profile can bring the colour back.
    await corvella.app.page.evaluate(() => localStorage.removeItem("theme_settings"));
    await corvella.app.reload();
    await corvella.app.waitForApp();
    expect(await editor.rootProperty("--primary")).toBe("175 81% 37.1%");
  });

  it("brings a theme back from its copied code after a reset", async () => {
    const { page } = corvella.app;
    await page.context().grantPermissions(["clipboard-read", "clipboard-write"]);
    await editor.open();
    await editor.copyCode.click();
    await page.getByText("Theme code copied to clipboard!").waitFor();
    const code = await page.evaluate(() => navigator.clipboard.readText());
    expect(JSON.parse(atob(code))).toMatchObject({ ac: "#12AB9F", cs: 1, cst: "square" });

    await editor.reset.click();
    await page.getByText("Theme reset to defaults").waitFor();
    expect(await editor.rootProperty("--primary")).toBe("35 100% 50%");

    await editor.importButton.click();
    await editor.importCode.fill("not a theme code");
    await editor.applyImport.click();
    await page.getByText("Invalid theme code").waitFor();
    expect(await editor.rootProperty("--primary")).toBe("35 100% 50%");

    await editor.importCode.fill(code);
    await editor.applyImport.click();
    await expect.poll(() => editor.rootProperty("--primary")).toBe("175 81% 37.1%");
    await expect.poll(async () => JSON.parse((await profile(corvella)).theme_params ?? "{}").accent).toBe("#12AB9F");
    await editor.close();
  });

  it("draws a chosen texture behind the note editor", async () => {
    const { page } = corvella.app;
    await page.getByTestId("settings-close").click();
    const dashboard = new NotesDashboard(page);
    await dashboard.newNoteButton.click();
    await dashboard.editor.panel.waitFor();
    await page.getByTestId("note-texture-button").click();
    await page.getByTestId("note-texture-popover").getByTestId("texture-kraft").click();

    const layer = dashboard.editor.panel.getByTestId("texture-layer");
    await layer.waitFor();
    const drawn = await layer.evaluate((el) => {
      const style = getComputedStyle(el);
      return { image: style.backgroundImage, blend: style.mixBlendMode, opacity: style.opacity, pointer: style.pointerEvents };
    });
    expect(drawn).toEqual({ image: expect.stringContaining("/textures/Kraft%20texture.jpg"), blend: "overlay", opacity: "0.35", pointer: "none" });
    // The image itself is served with the UI.
    const status = await page.evaluate(async () => (await fetch("/textures/Kraft%20texture.jpg")).status);
    expect(status).toBe(200);
    expect(JSON.parse((await page.evaluate(() => localStorage.getItem("note_texture_settings"))) ?? "{}")).toEqual({
      textureId: "kraft",
      opacity: 0.35,
      blendMode: "overlay",
    });
  });
});

describe("first run", () => {
  const corvella = useCorvella({ firstRun: true });
  let guides: FirstRun;

  beforeAll(async () => {
    await corvella.app.waitForApp();
    guides = new FirstRun(corvella.app.page);
  });

  it("shows the style chooser first, applies a ready-made theme, then tours the dashboard, one element per step", async () => {
    await guides.chooser.waitFor();
    expect(await guides.tourPopover.count()).toBe(0);
    await guides.preset("coffee").click();
    await corvella.app.page.getByText("Theme applied successfully").waitFor();
    await expect.poll(async () => JSON.parse((await profile(corvella)).theme_params ?? "{}").accent).toBe("#d97706");
    await guides.button("chooser-done").click();
    await guides.chooser.waitFor({ state: "detached" });
    expect(await guides.stored("hasSeenThemeOnboarding")).toBe("true");
    expect(JSON.parse((await guides.stored("note_texture_settings")) ?? "{}").textureId).toBe("none");

    await guides.tourPopover.waitFor();
    expect(await guides.tourTitle.innerText()).toBe("Welcome to Corvella! 👋");
    // What each step highlights: the element the step names, the only one with its id; none where it is not on screen.
    const targets = ["tour-welcome", "tour-create-note", "tour-search", null, null, null, "app-background"];
    const ids = ["tour-welcome", "tour-create-note", "tour-search", "tour-encryption", "tour-tasks", "tour-reminders", "app-background"];
    for (const [index, target] of targets.entries()) {
      const step = index + 1;
      if (step > 1) await guides.tourNext.click();
      await expect.poll(() => guides.tourProgress.innerText()).toBe(`${step} of 7`);
      expect(await guides.highlighted()).toBe(target);
      const id = ids[index]!;
      expect({ id, count: await guides.countWithId(id) }).toEqual({ id, count: target ? 1 : 0 });
    }
    expect(await guides.tourNext.innerText()).toBe("Done");
    await guides.tourNext.click();
    await guides.tourPopover.waitFor({ state: "detached" });
    await expect.poll(async () => (await profile(corvella)).has_seen_onboarding).toBeTruthy();
    expect(await guides.stored("hasSeenOnboarding")).toBe("true");
  });

  it("shows neither guide after a reload", async () => {
    await corvella.app.reload();
    await corvella.app.waitForApp();
    expect(await guides.chooser.count()).toBe(0);
    expect(await guides.tourPopover.count()).toBe(0);
  });

  it("keeps the tour away when only the profile remembers it, and restores the local flag", async () => {
    await corvella.app.page.evaluate(() => localStorage.removeItem("hasSeenOnboarding"));
    await corvella.app.reload();
    await corvella.app.waitForApp();
    await expect.poll(() => guides.stored("hasSeenOnboarding")).toBe("true");
    expect(await guides.tourPopover.count()).toBe(0);
    expect(await guides.chooser.count()).toBe(0);
  });
});
