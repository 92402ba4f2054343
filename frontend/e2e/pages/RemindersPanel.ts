import type { Locator, Page } from "playwright-core";

/** The reminders panel at the left edge: the new-reminder form, its date picker and the grouped list. */
export class RemindersPanel {
  readonly root: Locator;
  readonly message: Locator;
  readonly messageError: Locator;
  readonly dateButton: Locator;
  readonly dateError: Locator;
  readonly time: Locator;
  readonly repeat: Locator;
  readonly submit: Locator;
  readonly picker: Locator;
  readonly groups: Locator;
  readonly items: Locator;
  readonly editor: Locator;

  constructor(private readonly page: Page) {
    this.root = page.getByTestId("reminders-panel");
    this.message = page.getByTestId("reminder-message");
    this.messageError = page.getByTestId("reminder-message-error");
    this.dateButton = page.getByTestId("reminder-date-button");
    this.dateError = page.getByTestId("reminder-date-error");
    this.time = page.getByTestId("reminder-time");
    this.repeat = page.getByTestId("reminder-repeat");
    this.submit = page.getByTestId("reminder-submit");
    this.picker = page.getByTestId("reminder-date-picker");
    this.groups = page.getByTestId("reminder-group");
    this.items = page.getByTestId("reminder-item");
    this.editor = page.getByTestId("reminder-editor");
  }

  /** Opens the panel with the taskbar's "Reminders" tab. */
  async openFromTaskbar(): Promise<void> {
    await this.page.getByTestId("taskbar").getByRole("button", { name: "Reminders", exact: true }).click();
    await this.root.waitFor();
  }

  /** Closes it with a mouse press outside the panel, at the window's right edge. */
  async pressOutside(): Promise<void> {
    const size = this.page.viewportSize() ?? { width: 1280, height: 720 };
    await this.page.mouse.click(size.width - 20, size.height / 2);
  }

  /** The picker's cell of a "YYYY-MM-DD" day of the month shown, not a neighbour's day at its edges. */
  day(date: string): Locator {
    return this.picker.locator(`[data-day="${date}"]:not([data-outside])`);
  }

  /**
   * Opens the picker and turns its months until the day's own month is shown.
   * It opens on the month of the chosen day, which just before midnight on a
   * month's last day is already the next month.
   */
  async showMonthOf(date: string): Promise<void> {
    if (!(await this.picker.isVisible())) await this.dateButton.click();
    for (let turns = 0; turns < 24 && (await this.day(date).count()) === 0; turns++) {
      const shown = await this.picker.locator("[data-day]:not([data-outside])").first().getAttribute("data-day");
      await this.picker.getByRole("button", { name: shown! > date ? /previous month/i : /next month/i }).click();
    }
  }

  /** Chooses a day in the picker, turning to its month first. */
  async chooseDay(date: string): Promise<void> {
    await this.showMonthOf(date);
    await this.day(date).getByRole("button").click();
  }

  /** "Scheduled for …" headings in the order shown (as written, before the upper-case style). */
  async groupLabels(): Promise<string[]> {
    return this.groups.locator("h3").allTextContents();
  }

  /** The reminder items of the group headed "Scheduled for `label`". */
  itemsIn(label: string): Locator {
    return this.groups.filter({ has: this.page.getByRole("heading", { name: `Scheduled for ${label}`, exact: true }) }).getByTestId("reminder-item");
  }

  item(text: string): Locator {
    return this.items.filter({ hasText: text });
  }

  async startEdit(text: string): Promise<void> {
    const item = this.item(text);
    await item.hover();
    await item.getByTestId("reminder-edit").click();
    await this.editor.waitFor();
  }

  async delete(text: string): Promise<void> {
    const item = this.item(text);
    await item.hover();
    await item.getByTestId("reminder-delete").click();
  }
}
