// Starts WebKitWebDriver, which starts the real corvella binary with
// automation allowed, and opens a WebDriver session on its window.
import { spawn } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync } from "node:fs";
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

/** For the hooks that start and stop the program: a hung start fails instead of stalling the run. */
export const hookLimit = { timeout: 120000 };

/**
 * The processes started with `name=value` in their environment, read from /proc:
 * the driver, the program it started, the program's web processes and any
 * second launch — whoever their parent is by now.
 */
function processesWith(name, value) {
  const wanted = `${name}=${value}`;
  const found = [];
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry) || Number(entry) === process.pid) continue;
    try {
      if (readFileSync(`/proc/${entry}/environ`, "utf8").split("\0").includes(wanted)) found.push(Number(entry));
    } catch {
      // gone while we looked, or not ours to read
    }
  }
  return found;
}

/** Whether `pid` still runs; a zombie left for a parent to collect does not. */
export const isRunning = (pid) => {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    return stat[stat.lastIndexOf(")") + 2] !== "Z";
  } catch {
    return false;
  }
};

/** Waits up to `ms` for every pid to end, then kills what is left. */
async function reap(pids, ms = 5000) {
  const deadline = Date.now() + ms;
  while (pids.some(isRunning) && Date.now() < deadline) await new Promise((r) => setTimeout(r, 50));
  for (const pid of pids.filter(isRunning)) {
    try {
      process.kill(pid, "SIGKILL");
    } catch {
      // ended meanwhile
    }
  }
  while (pids.some(isRunning)) await new Promise((r) => setTimeout(r, 20));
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
      // A free port for the clipper: a Corvella the user runs holds the usual one.
      CORVELLA_CLIPPER_PORT: "0",
    },
  };
}

/**
 * The port the program's clipper says it listens on ("clipper server: listening
 * on 127.0.0.1:N" on standard output), or null once it says why it does not.
 */
function clipperPortIn(output) {
  const line = /^clipper server: (.*)$/m.exec(output)?.[1];
  if (line === undefined) return undefined;
  const listening = /^listening on 127\.0\.0\.1:(\d+)$/.exec(line);
  return listening ? Number(listening[1]) : null;
}

/**
 * Starts the driver and a session on corvella; `stop()` ends both.
 * `clipperPort()` resolves with the port the program's clipper took. With
 * `ownBus`, the driver and the program it starts get a session bus of their
 * own, so a second program on the same display is a first instance too.
 */
export async function openSession(binary, env, { ownBus = false } = {}) {
  const port = await freePort();
  const url = `http://127.0.0.1:${port}`;
  const [command, args] = ownBus
    ? ["dbus-run-session", ["--", "WebKitWebDriver", `--port=${port}`]]
    : ["WebKitWebDriver", [`--port=${port}`]];
  // The program writes to the driver's standard output: passed on, and kept for what it says.
  const driverProcess = spawn(command, args, { env, stdio: ["ignore", "pipe", "inherit"] });
  let output = "";
  driverProcess.stdout.setEncoding("utf8").on("data", (text) => {
    output += text;
    process.stdout.write(text);
  });
  await waitForDriver(url);

  const capabilities = new Capabilities();
  capabilities.set("webkitgtk:browserOptions", { binary, args: [] });
  const driver = await WebDriver.createSession(new Executor(new HttpClient(url)), capabilities);
  return {
    driver,
    clipperPort(timeout = 30000) {
      return new Promise((resolve, reject) => {
        const look = () => {
          const found = clipperPortIn(output);
          if (found === undefined) return;
          clearTimeout(timer);
          driverProcess.stdout.off("data", look);
          resolve(found);
        };
        const timer = setTimeout(() => {
          driverProcess.stdout.off("data", look);
          reject(new Error(`the program said nothing about its clipper within ${timeout} ms`));
        }, timeout);
        driverProcess.stdout.on("data", look);
        look();
      });
    },
    async stop() {
      // A driver that does not answer within 10 s is ended with its program below.
      const patience = new Promise((r) => setTimeout(r, 10000).unref());
      await Promise.race([driver.quit().catch(() => {}), patience]);
      driverProcess.kill();
      // Closing the window only hides it, so the program may outlive the driver.
      // A later session on the same bus must not find it (the new launch would
      // only wake this one), and nothing of it may keep the test's output open.
      await reap([driverProcess.pid, ...processesWith("XDG_CONFIG_HOME", env.XDG_CONFIG_HOME)]);
    },
  };
}
