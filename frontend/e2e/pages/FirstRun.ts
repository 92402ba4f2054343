import type { Locator, Page } from "playwright-core";

/** The first-run style chooser and the guided tour above it. */
export class FirstRun {
  readonly chooser: Locator;
  readonly tourPopover: Locator;
  readonly tourTitle: Locator;
  readonly tourProgress: Locator;
  readonly tourNext: Locator;
  readonly tourClose: Locator;

  constructor(private readonly page: Page) {
    this.chooser = page.getByTestId("style-chooser");
    this.tourPopover = page.locator(".driver-popover");
    this.tourTitle = this.tourPopover.locator(".driver-popover-title");
    this.tourProgress = this.tourPopover.locator(".driver-popover-progress-text");
    this.tourNext = this.tourPopover.locator(".driver-popover-next-btn");
    this.tourClose = this.tourPopover.locator(".driver-popover-close-btn");
  }

  preset(id: string): Locator {
    return this.page.getByTestId(`preset-${id}`);
  }

  button(id: "chooser-done" | "chooser-skip-theme" | "chooser-skip-texture" | "chooser-close"): Locator {
    return this.page.getByTestId(id);
  }

  /** The id of the element the tour highlights now; null when the step points at nothing on screen. */
  highlighted(): Promise<string | null> {
    return this.page.evaluate(() => {
      const element = document.querySelector(".driver-active-element");
      return element && element.id !== "driver-dummy-element" ? element.id : null;
    });
  }

  countWithId(id: string): Promise<number> {
    return this.page.evaluate((id) => document.querySelectorAll(`[id="${id}"]`).length, id);
  }

  stored(key: string): Promise<string | null> {
    return this.page.evaluate((key) => localStorage.getItem(key), key);
  }
}
