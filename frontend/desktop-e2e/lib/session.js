// Starts WebKitWebDriver, which starts the real corvella binary with
// automation allowed, and opens a WebDriver session on its window.
import { spawn } from "node:child_process";
import { mkdtempSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { Capabilities, WebDriver } from "selenium-webdriver";
import { Executor, HttpClient } from "selenium-webdriver/http/index.js";

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function waitForDriver(url, tries = 100) {
  for (let i = 0; i < tries; i++) {
    try {
      const response = await fetch(`${url}/status`);
      if (response.ok) return;
    } catch {
      // not listening yet
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`WebKitWebDriver did not answer at ${url}`);
}

/** The environment every corvella of one run shares: fresh configuration and data folders. */
export function freshEnvironment() {
  const root = mkdtempSync(join(tmpdir(), "corvella-desktop-"));
  return {
    root,
    env: {
      ...process.env,
      CORVELLA_AUTOMATION: "1",
      XDG_CONFIG_HOME: join(root, "config"),
      XDG_DATA_HOME: join(root, "data"),
      XDG_CACHE_HOME: join(root, "cache"),
    },
  };
}

/** Starts the driver and a session on corvella; `stop()` ends both. */
export async function openSession(binary, env) {
  const port = await freePort();
  const url = `http://127.0.0.1:${port}`;
  const driverProcess = spawn("WebKitWebDriver", [`--port=${port}`], { env, stdio: ["ignore", "inherit", "inherit"] });
  await waitForDriver(url);

  const capabilities = new Capabilities();
  capabilities.set("webkitgtk:browserOptions", { binary, args: [] });
  const driver = await WebDriver.createSession(new Executor(new HttpClient(url)), capabilities);
  return {
    driver,
    async stop() {
      try {
        await driver.quit();
      } catch {
        // the program may have quit already
      }
      driverProcess.kill();
    },
  };
}
