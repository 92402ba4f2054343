// Starts the browser host in a throwaway configuration folder and stops it again.
// Plain JavaScript so that the benchmark, which runs under bare Node, shares it.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const repo = resolve(dirname(fileURLToPath(import.meta.url)), "../../..");

/** The corvella-serve to run: $CORVELLA_SERVE, else the default preset's build. */
export function serveBinary() {
  return process.env.CORVELLA_SERVE
    ? resolve(process.env.CORVELLA_SERVE)
    : join(repo, "build/default/host/corvella-serve");
}

/**
 * @typedef {object} Serve
 * @property {string} address   the page to open, token included
 * @property {string} configHome   the process's XDG_CONFIG_HOME, for files the host writes there
 * @property {number | null} clipperPort   the port its clipper listens on; null when it could not listen
 * @property {() => string} output   everything the process printed so far
 * @property {() => Promise<void>} stop   ends the process and removes its folder
 */

/**
 * Runs a fresh corvella-serve on its own folders and resolves once it printed its address
 * and its clipper's. The clipper takes a free port unless `env` names one, so a
 * Corvella running on the machine never meets the tests.
 * `env` adds to the process's environment (for the host's test-only switches).
 * @param {{ startTimeoutMs?: number, env?: Record<string, string> }} [options]
 * @returns {Promise<Serve>}
 */
export async function startServe({ startTimeoutMs = 30_000, env = {} } = {}) {
  const root = mkdtempSync(join(tmpdir(), "corvella-e2e-"));
  const child = spawn(serveBinary(), [], {
    env: {
      ...process.env,
      XDG_CONFIG_HOME: join(root, "config"),
      XDG_DATA_HOME: join(root, "data"),
      XDG_CACHE_HOME: join(root, "cache"),
      CORVELLA_CLIPPER_PORT: "0",
      ...env,
    },
    stdio: ["ignore", "pipe", "pipe"],
  });
  let output = "";
  child.stdout.setEncoding("utf8").on("data", (text) => (output += text));
  child.stderr.setEncoding("utf8").on("data", (text) => (output += text));
  const exited = new Promise((done) => child.once("close", done));

  async function stop() {
    if (child.exitCode === null && child.signalCode === null) {
      child.kill("SIGTERM");
      // A host that ignores SIGTERM must not hang the run.
      const killer = setTimeout(() => child.kill("SIGKILL"), 10_000);
      await exited;
      clearTimeout(killer);
    }
    rmSync(root, { recursive: true, force: true });
  }

  /** Resolves with what `read` finds in the output once it finds something. */
  const printed = (what, read) =>
    new Promise((found, fail) => {
      const timer = setTimeout(() => fail(new Error(`no ${what} within ${startTimeoutMs} ms`)), startTimeoutMs);
      const look = () => {
        const value = read(output);
        if (value !== undefined) {
          clearTimeout(timer);
          found(value);
        }
      };
      look();
      child.stdout.on("data", look);
      child.once("error", (error) => {
        clearTimeout(timer);
        fail(error);
      });
      child.once("close", (code, signal) => {
        clearTimeout(timer);
        fail(new Error(`exited before printing its ${what} (code ${code}, signal ${signal})`));
      });
    });

  try {
    const address = await printed("address", (text) => /^http:\/\/127\.0\.0\.1:\d+\/\?token=\S+$/m.exec(text)?.[0]);
    const clipperPort = await printed("clipper's address", (text) => {
      const line = /^clipper server: (.*)$/m.exec(text)?.[1];
      if (line === undefined) return undefined;
      const listening = /^listening on 127\.0\.0\.1:(\d+)$/.exec(line);
      return listening ? Number(listening[1]) : null;
    });
    return { address, clipperPort, configHome: join(root, "config"), output: () => output, stop };
  } catch (error) {
    await stop();
    const reason = error instanceof Error ? error.message : String(error);
    throw new Error(`corvella-serve (${serveBinary()}): ${reason}\n${output}`);
  }
}
