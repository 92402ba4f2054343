import type { Locator, Page } from "playwright-core";

/** The command palette, opened with the palette key. */
export class CommandPalette {
  readonly root: Locator;
  readonly input: Locator;
  readonly noteHits: Locator;
  readonly taskHits: Locator;
  readonly commands: Locator;

  constructor(private readonly page: Page) {
    this.root = page.getByTestId("command-palette");
    this.input = page.getByTestId("palette-input");
    this.noteHits = page.getByTestId("palette-note-hit");
    this.taskHits = page.getByTestId("palette-task-hit");
    this.commands = page.getByTestId("palette-command");
  }

  /**
   * Plain Ctrl+K belongs to the dashboard's search field; the palette answers
   * the key with Shift (or the Cyrillic layout).
   */
  async open(): Promise<void> {
    await this.page.keyboard.press("Control+Shift+K");
    await this.input.waitFor();
    await this.page.waitForFunction(() => document.activeElement?.getAttribute("data-testid") === "palette-input");
  }

  async type(text: string): Promise<void> {
    await this.input.pressSequentially(text);
  }

  noteHit(title: string): Locator {
    return this.noteHits.filter({ hasText: title });
  }

  command(label: string): Locator {
    return this.commands.getByText(label, { exact: true });
  }

  /** Filters the commands down to one and runs it with Enter. */
  async run(label: string): Promise<void> {
    await this.open();
    await this.type(label);
    await this.command(label).waitFor();
    await this.page.keyboard.press("Enter");
    await this.root.waitFor({ state: "detached" });
  }
}
