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

  /** Drags a note row by its handle onto a tab, in small steps past the library's threshold. */
  async dragNoteTo(handle: Locator, target: Locator): Promise<void> {
    const from = (await handle.boundingBox())!;
    const to = (await target.boundingBox())!;
    const { mouse } = this.page;
    await mouse.move(from.x + from.width / 2, from.y + from.height / 2);
    await mouse.down();
    const steps = 15;
    for (let i = 1; i <= steps; i++) {
      await mouse.move(from.x + from.width / 2 + ((to.x + to.width / 2 - from.x - from.width / 2) * i) / steps, from.y + from.height / 2 + ((to.y + to.height / 2 - from.y - from.height / 2) * i) / steps);
    }
    await mouse.up();
  }
}
