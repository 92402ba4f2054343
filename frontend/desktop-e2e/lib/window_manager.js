// A window manager on the test's X server: full screen and keep-above are
// requests to one, and bare Xvfb has none to carry them out.
import { spawn, spawnSync } from "node:child_process";

/** The openbox program on PATH, or "" when it is not installed. */
export const windowManager = spawnSync("sh", ["-c", "command -v openbox"], { encoding: "utf8" }).stdout.trim();

const managing = () => spawnSync("xprop", ["-root", "_NET_SUPPORTING_WM_CHECK"], { encoding: "utf8" }).stdout.includes("window id");

/** Starts openbox and resolves once it manages the screen; `stop()` ends it. Null when it is not installed. */
export async function startWindowManager(env) {
  if (!windowManager) return null;
  const child = spawn(windowManager, ["--sm-disable"], { env, stdio: "ignore" });
  const end = Date.now() + 10000;
  while (!managing()) {
    if (Date.now() > end || child.exitCode !== null) {
      child.kill();
      throw new Error("openbox did not start managing the screen");
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  return {
    stop() {
      child.kill();
    },
  };
}
