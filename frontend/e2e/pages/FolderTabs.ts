import type { Locator, Page } from "playwright-core";

/** The project tabs above the note lists, "All Projects" and the selection bar. */
export class FolderTabs {
  readonly all: Locator;
  readonly tabs: Locator;
  readonly allProjects: Locator;
  readonly selectionBar: Locator;

  constructor(private readonly page: Page) {
    this.all = page.getByTestId("folder-tab-all");
    this.tabs = page.getByTestId("folder-tab");
    this.allProjects = page.getByTestId("all-projects");
    this.selectionBar = page.getByTestId("selection-bar");
  }

  tab(name: string): Locator {
    return this.tabs.filter({ hasText: name });
  }

  /** The tab's glyph, which is its drag handle. */
  handle(name: string): Locator {
    return this.tab(name).getByLabel(`Drag to reorder ${name}`);
  }

  /** Tab names in the order shown. */
  async names(): Promise<string[]> {
    return (await this.tabs.allInnerTexts()).map((t) => t.trim());
  }

  /** The library's keyboard dragging: Space lifts the focused handle, the keys move it, Space drops it. */
  async keyboardDrag(handle: Locator, keys: readonly string[]): Promise<void> {
    await handle.focus();
    await this.page.keyboard.press("Space");
    for (const key of keys) await this.page.keyboard.press(key);
    await this.page.keyboard.press("Space");
  }

  async create(name: string): Promise<void> {
    await this.page.getByTestId("create-project").click();
    await this.page.getByTestId("create-project-name").fill(name);
    await this.page.getByTestId("create-project-name").press("Enter");
  }

  async openAllProjects(): Promise<void> {
    await this.page.getByTestId("all-projects-button").click();
    await this.allProjects.waitFor();
  }

  async deleteProject(name: string): Promise<void> {
    await this.openAllProjects();
    const choice = this.allProjects.locator("li").filter({ hasText: name });
    await choice.hover();
    await choice.getByRole("button", { name: `Options for ${name}` }).click();
    await choice.getByRole("menuitem", { name: "Delete" }).click();
  }

  /**
   * Drags a handle with the mouse onto a target, in small steps past the library's threshold;
   * `at` is where on the target to let go, as fractions of its width and height.
   */
  async dragNoteTo(handle: Locator, target: Locator, at = { x: 0.5, y: 0.5 }): Promise<void> {
    const from = (await handle.boundingBox())!;
    const to = (await target.boundingBox())!;
    const { mouse } = this.page;
    const [x0, y0] = [from.x + from.width / 2, from.y + from.height / 2];
    const [x1, y1] = [to.x + to.width * at.x, to.y + to.height * at.y];
    await mouse.move(x0, y0);
    await mouse.down();
    const steps = 15;
    for (let i = 1; i <= steps; i++) await mouse.move(x0 + ((x1 - x0) * i) / steps, y0 + ((y1 - y0) * i) / steps);
    await mouse.up();
  }
}
