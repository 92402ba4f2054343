import type { Locator, Page, Request } from "playwright-core";
import { expect } from "vitest";
import { Rows } from "../support/rows.mjs";
import { AppLockDialog } from "./AppLockDialog";
import { ConfirmDialog } from "./ConfirmDialog";
import { LockScreen } from "./LockScreen";

/** A host call as the browser host carries it: POST /api/call with {op, args}. */
function hostCall(request: Request): { op: string; args: unknown[] } | undefined {
  if (request.method() !== "POST" || new URL(request.url()).pathname !== "/api/call") return undefined;
  return request.postDataJSON() as { op: string; args: unknown[] };
}

/** The whole UI in one browser page served by corvella-serve. */
export class CorvellaPage {
  readonly loadingScreen: Locator;
  readonly appReady: Locator;
  readonly lockScreen: LockScreen;
  readonly confirmDialog: ConfirmDialog;
  readonly appLockDialog: AppLockDialog;
  /** Rows read and written straight through the bridge, for setting up and checking what the UI did. */
  readonly rows = new Rows((op, ...args) => this.call(op, ...args));
  /** Requests the page started that have not ended yet; the host event stream never ends and is left out. */
  private readonly pending = new Set<Request>();

  constructor(
    readonly page: Page,
    private readonly address: string,
  ) {
    this.loadingScreen = page.getByTestId("loading-screen");
    this.appReady = page.getByTestId("app-ready");
    this.lockScreen = new LockScreen(page);
    this.confirmDialog = new ConfirmDialog(page);
    this.appLockDialog = new AppLockDialog(page);
    page.on("request", (request) => {
      if (new URL(request.url()).pathname !== "/api/events") this.pending.add(request);
    });
    page.on("requestfinished", (request) => this.pending.delete(request));
    page.on("requestfailed", (request) => this.pending.delete(request));
  }

  /**
   * Resolves once the page has drawn two more frames with no request of its
   * own waiting for an answer. What the page was made to do before (a click,
   * content shown) has then started every load and host call it starts, and
   * each has been answered, also those an answer led to.
   */
  async settled(): Promise<void> {
    for (let round = 0; round < 10; round++) {
      await this.page.evaluate(() => new Promise<void>((drawn) => requestAnimationFrame(() => requestAnimationFrame(() => drawn()))));
      const started = [...this.pending];
      if (started.length === 0) return;
      await expect.poll(() => started.filter((request) => this.pending.has(request)).map((request) => request.url()), { timeout: 10_000 }).toEqual([]);
    }
    throw new Error(`the page keeps starting requests: ${[...this.pending].map((request) => request.url()).join(", ")}`);
  }

  /**
   * Resolves once no transition or finite animation is running on the page and
   * its fonts are loaded: what is drawn then is what a user sees when it stops moving.
   */
  async stillDrawn(): Promise<void> {
    await this.page.evaluate(() => document.fonts.ready.then(() => undefined));
    // Checked once a frame; the check must answer at once, as a promise would count as true.
    await this.page.waitForFunction(() =>
      document.getAnimations().every((animation) => animation.playState !== "running" || animation.effect?.getTiming().iterations === Infinity),
    );
  }

  /** Opens the printed address, which trades the token for the session cookie. */
  async open(): Promise<void> {
    await this.page.goto(this.address);
  }

  async reload(): Promise<void> {
    await this.page.reload();
  }

  /** Reloads and waits until the host event stream is connected again and the app is up: events sent before that are lost. */
  async reloadListening(): Promise<void> {
    const streaming = this.eventStreamOpened();
    await this.reload();
    await streaming;
  }

  async waitForApp(): Promise<void> {
    await this.appReady.waitFor();
  }

  /**
   * Resolves once the page's host event stream is connected, so events sent
   * after that reach it. Start waiting before the page loads.
   */
  async eventStreamOpened(): Promise<void> {
    await this.page.waitForResponse((response) => new URL(response.url()).pathname === "/api/events");
  }

  /** Calls a bound operation from inside the page; rejects with the host's own message. */
  async call<T = unknown>(op: string, ...args: unknown[]): Promise<T> {
    const answer = await this.page.evaluate(
      async ([op, args]) => {
        try {
          return { ok: true as const, result: await window.corvellaHost!.call(op, ...args) };
        } catch (error) {
          return { ok: false as const, message: error instanceof Error ? error.message : String(error) };
        }
      },
      [op, args] as const,
    );
    if (!answer.ok) throw new Error(answer.message);
    return answer.result as T;
  }

  /** Marks the page so a later check can tell whether it was reloaded since. */
  async markPage(): Promise<void> {
    await this.page.evaluate(() => Object.assign(window, { e2eMark: true }));
  }

  async wasReloaded(): Promise<boolean> {
    return this.page.evaluate(() => !("e2eMark" in window));
  }

  /**
   * Resolves once the page's next call of `op` was answered, with the arguments
   * it sent and the host's JSON answer. Start waiting before causing the call.
   */
  async nextHostCall(op: string): Promise<{ args: unknown[]; answer: unknown }> {
    const response = await this.page.waitForResponse((response) => hostCall(response.request())?.op === op);
    return { args: hostCall(response.request())!.args, answer: await response.json() };
  }

  /** Starts keeping every window event of these types with its detail. */
  async recordWindowEvents(types: string[]): Promise<void> {
    await this.page.evaluate((types) => {
      const seen = (window.e2eWindowEvents ??= []);
      for (const type of types)
        window.addEventListener(type, (event) => seen.push([type, (event as CustomEvent).detail ?? null]));
    }, types);
  }

  /** Waits until a recorded window event of this type arrived and resolves its detail. */
  async waitForWindowEvent(type: string): Promise<unknown> {
    const found = await this.page.waitForFunction(
      (type) => (window.e2eWindowEvents ?? []).find(([seen]) => seen === type),
      type,
    );
    const [, detail] = (await found.jsonValue()) as [string, unknown];
    return detail;
  }

  /** Whether the element sits inside a layer marked as floating over the app. */
  async inOverlay(locator: Locator): Promise<boolean> {
    return locator.evaluate((element) => element.closest("[data-corvella-overlay]") !== null);
  }

  /**
   * Every element drawn over the page (fixed position) that no overlay marker
   * covers, as "tag#testid" lines; empty when every floating layer is marked.
   * The dashboard's own fixed controls (taskbar, new-note button) are part of
   * the page beneath the layers, not layers.
   */
  async unmarkedFloatingLayers(): Promise<string[]> {
    return this.page.evaluate(() =>
      [...document.querySelectorAll<HTMLElement>("body *")]
        .filter((element) => getComputedStyle(element).position === "fixed")
        .filter((element) => element.closest("[data-corvella-overlay]") === null)
        .filter((element) => element.closest('[data-testid="app-ready"]') === null)
        .map((element) => `${element.tagName.toLowerCase()}#${element.dataset.testid ?? ""}`),
    );
  }

  /** The sonner toast showing this text; `type` narrows it to "success", "error", ... */
  toast(text: string, type?: string): Locator {
    const selector = type ? `[data-sonner-toast][data-type="${type}"]` : "[data-sonner-toast]";
    return this.page.locator(selector).filter({ hasText: text });
  }

  /** Waits until no toast is left on screen, so the next one cannot be mistaken for an old one. */
  async toastsGone(): Promise<void> {
    await this.page.locator("[data-sonner-toast]").first().waitFor({ state: "detached" });
  }
}
