// Per test file: a fresh corvella-serve on throwaway folders and one Chromium
// page open at its address. What the host and the page printed is shown only
// when a test fails.
import type { Browser } from "playwright-core";
import { afterAll, beforeAll, beforeEach } from "vitest";
import { CorvellaPage } from "../pages/CorvellaPage";
import { launchChromium, newContext } from "./chromium.mjs";
import { markGuidesSeen } from "./guides.mjs";
import { startServe, type Serve } from "./serve.mjs";

export interface Session {
  /** The page, opened at the host's address before the first test. */
  readonly app: CorvellaPage;
  /** The host's configuration folder (XDG_CONFIG_HOME). */
  readonly configHome: string;
  /** The address of the host's clipper server, on the free port it took. */
  readonly clipperAddress: string;
}

export interface SessionOptions {
  /** Meet the first-run style chooser and tour; otherwise they count as seen before the first load. */
  firstRun?: boolean;
  /** Added to the host's environment, e.g. CORVELLA_SERVE_DIALOG_PATH for file dialogs that answer a path. */
  env?: Record<string, string>;
}

export function useCorvella({ firstRun = false, env = {} }: SessionOptions = {}): Session {
  let serve: Serve | undefined;
  let browser: Browser | undefined;
  let app: CorvellaPage | undefined;
  const pageLog: string[] = [];

  beforeAll(async () => {
    serve = await startServe({ env });
    browser = await launchChromium();
    // A context of its own: the accessibility checks open their frames in it.
    const page = await (await newContext(browser)).newPage();
    // Well inside the test timeout, so a missing element fails with Playwright's own message.
    page.setDefaultTimeout(15_000);
    if (!firstRun) await page.addInitScript(markGuidesSeen);
    page.on("console", (message) => pageLog.push(`console.${message.type()}: ${message.text()}`));
    page.on("pageerror", (error) => pageLog.push(`page error: ${error.stack ?? error.message}`));
    app = new CorvellaPage(page, serve.address);
    await app.open();
  });

  beforeEach(({ onTestFailed }) => {
    onTestFailed(() => {
      console.error(`--- corvella-serve output\n${serve?.output() ?? ""}\n--- page console\n${pageLog.join("\n")}`);
    });
  });

  afterAll(async () => {
    await browser?.close();
    await serve?.stop();
  });

  return {
    get configHome() {
      if (!serve) throw new Error("the host is not running: did beforeAll fail?");
      return serve.configHome;
    },
    get clipperAddress() {
      if (!serve) throw new Error("the host is not running: did beforeAll fail?");
      if (serve.clipperPort === null) throw new Error(`the host's clipper server is not listening:\n${serve.output()}`);
      return `http://127.0.0.1:${serve.clipperPort}`;
    },
    get app() {
      if (!app) throw new Error("the page is not open: did beforeAll fail?");
      return app;
    },
  };
}
