import type { Locator, Page } from "playwright-core";

/** The boards view: header, filter row, columns and cards, and its dialogs. */
export class BoardsView {
  readonly root: Locator;
  readonly tab: Locator;
  readonly switcher: Locator;
  readonly columns: Locator;
  readonly cards: Locator;
  readonly taskDialog: Locator;

  constructor(private readonly page: Page) {
    this.root = page.locator('[data-testid="boards-view"][data-open="true"]');
    this.tab = page.getByTestId("taskbar").getByRole("button", { name: "Tasks", exact: true });
    this.switcher = page.getByTestId("board-switcher");
    this.columns = page.getByTestId("board-column");
    this.cards = page.getByTestId("task-card");
    this.taskDialog = page.getByTestId("task-dialog");
  }

  /** Opens the view and waits until it has slid into place: a box measured on the way is not where it is drawn next. */
  async open(): Promise<void> {
    await this.tab.click();
    await this.switcher.waitFor();
    await this.root.evaluate((view) => Promise.all(view.getAnimations().map((slide) => slide.finished)).then(() => undefined, () => undefined));
  }

  column(name: string): Locator {
    return this.page.locator(`[data-testid="board-column"][data-column-name="${name}"]`);
  }

  card(title: string): Locator {
    return this.cards.filter({ has: this.page.getByTestId("card-title").getByText(title, { exact: true }) });
  }

  cardsIn(column: string): Locator {
    return this.column(column).getByTestId("task-card");
  }

  async columnNames(): Promise<string[]> {
    return this.page.getByTestId("column-name").allInnerTexts();
  }

  async addCard(column: string, title: string): Promise<void> {
    await this.column(column).getByTestId("add-card").click();
    const field = this.column(column).getByTestId("add-card-field");
    await field.fill(title);
    await field.press("Enter");
    await this.card(title).waitFor();
    await field.press("Escape");
  }

  async addColumn(name: string): Promise<void> {
    await this.page.getByTestId("add-column").click();
    await this.page.getByTestId("add-column-field").fill(name);
    await this.page.getByTestId("add-column-field").press("Enter");
    await this.column(name).waitFor();
  }

  /** Enters the column's edit mode and saves a name and WIP text. */
  async editColumn(name: string, changes: { name?: string; wip?: string }): Promise<void> {
    await this.column(name).getByTestId("column-name").click();
    const edit = this.page.getByTestId("column-edit");
    if (changes.name !== undefined) await edit.getByTestId("column-name-field").fill(changes.name);
    if (changes.wip !== undefined) await edit.getByTestId("column-wip-field").fill(changes.wip);
    await edit.getByTestId("column-save").click();
  }

  badge(column: string): Locator {
    return this.column(column).getByTestId("column-badge");
  }

  async deleteColumn(name: string): Promise<void> {
    await this.column(name).getByTestId("column-header").hover();
    await this.column(name).getByTestId("column-delete").click();
    await this.page.getByTestId("confirm-ok").click();
    await this.column(name).waitFor({ state: "detached" });
  }

  async deleteBoard(): Promise<void> {
    await this.page.getByTestId("board-header").hover();
    await this.page.getByTestId("board-delete").click();
    await this.page.getByTestId("confirm-ok").click();
  }

  /** Switches to the board and deletes it, then waits until it left the switcher. */
  async deleteBoardNamed(name: string): Promise<void> {
    await this.switcher.selectOption({ label: name });
    await this.deleteBoard();
    await this.switcher.locator("option", { hasText: name }).waitFor({ state: "detached" });
  }

  /** Presses Ctrl with - or + until the stored zoom is reached. */
  async setZoom(zoom: number): Promise<void> {
    const stored = async () => Number((await this.page.evaluate(() => localStorage.getItem("board-zoom"))) ?? 100);
    for (let now = await stored(); now !== zoom; now = await stored()) await this.page.keyboard.press(now > zoom ? "Control+-" : "Control+=");
  }

  /** Drags a column onto another column's place as a user does: pressed on its name, at any zoom. */
  async dragColumn(name: string, onto: string): Promise<void> {
    const grip = (await this.column(name).getByTestId("column-name").boundingBox())!;
    const from = (await this.column(name).getByTestId("column-header").boundingBox())!;
    const to = (await this.column(onto).getByTestId("column-header").boundingBox())!;
    const start = { x: grip.x + grip.width / 2, y: grip.y + grip.height / 2 };
    await this.drag(start, { x: start.x + to.x - from.x, y: start.y });
  }

  /** Drags a card onto a column's list (or onto another card) with the mouse. */
  async dragCard(title: string, target: Locator): Promise<void> {
    const from = (await this.card(title).boundingBox())!;
    const to = (await target.boundingBox())!;
    const start = { x: from.x + from.width / 2, y: from.y + from.height / 2 };
    await this.drag(start, { x: to.x + to.width / 2, y: to.y + Math.min(to.height / 2, 40) });
  }

  /**
   * Presses, moves in 20 steps and lets go as a hand does: the page draws a
   * frame after each move (the drag follows the pointer once a frame), and the
   * button comes up only once the last position has been drawn.
   */
  private async drag(start: { x: number; y: number }, end: { x: number; y: number }): Promise<void> {
    const { mouse } = this.page;
    const frame = () => this.page.evaluate(() => new Promise<void>((drawn) => requestAnimationFrame(() => drawn())));
    await mouse.move(start.x, start.y);
    await mouse.down();
    const steps = 20;
    for (let i = 1; i <= steps; i++) {
      await mouse.move(start.x + ((end.x - start.x) * i) / steps, start.y + ((end.y - start.y) * i) / steps);
      await frame();
    }
    await frame();
    await mouse.up();
  }

  /** Renames a card through its right-click menu; the field starts from the title the card shows. */
  async renameFromMenu(title: string, to: string): Promise<string> {
    await this.card(title).getByTestId("card-title").click({ button: "right" });
    await this.page.getByTestId("card-menu").getByRole("menuitem", { name: "Rename" }).click();
    // Only one card is renamed at a time, and it has no title while it is.
    const field = this.page.getByTestId("card-rename");
    const shown = await field.inputValue();
    await field.fill(to);
    await field.press("Enter");
    await this.card(to).waitFor();
    return shown;
  }

  async openCard(title: string): Promise<void> {
    await this.card(title).getByTestId("card-title").click();
    await this.taskDialog.waitFor();
  }
}
