// Starts corvella once with its folders in ROOT (config/, data/, cache/) and
// marks the first-run guides seen, so the start-up figures that follow measure
// the warm start a user sees every day rather than the first run's chooser and tour.
//
//   CORVELLA_BINARY=build/release/host/corvella xvfb-run -a dbus-run-session -- node bench/guides-seen.js ROOT
//
// The folders are passed as an argument, not inherited: stopping the session
// ends every process whose environment names them, which would include ours.
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { CorvellaPage } from "../lib/corvella_page.js";
import { eventually } from "../lib/eventually.js";
import { openSession } from "../lib/session.js";

const binary = process.env.CORVELLA_BINARY;
const root = process.argv[2];
if (!binary || !root) throw new Error("usage: CORVELLA_BINARY=… node bench/guides-seen.js ROOT");

const session = await openSession(binary, {
  ...process.env,
  CORVELLA_AUTOMATION: "1",
  XDG_CONFIG_HOME: join(root, "config"),
  XDG_DATA_HOME: join(root, "data"),
  XDG_CACHE_HOME: join(root, "cache"),
  CORVELLA_CLIPPER_PORT: "0",
});
try {
  await new CorvellaPage(session.driver).waitForReady();
  // The web process writes local storage to disk shortly after a change: wait until both marks are in its files.
  const folder = join(root, "data", "corvella", "localstorage");
  const stored = () => {
    try {
      const text = readdirSync(folder).map((name) => readFileSync(join(folder, name), "latin1")).join("");
      return ["hasSeenOnboarding", "hasSeenThemeOnboarding"].every((key) => text.includes(key));
    } catch {
      return false;  // not written yet
    }
  };
  await eventually(stored, `the guides were not marked seen in ${folder}`);
} finally {
  await session.stop();
}
