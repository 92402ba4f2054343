// The EWMH state atoms of a window (_NET_WM_STATE_FULLSCREEN, _NET_WM_STATE_ABOVE, ...), read with xprop.
import { execFile } from "node:child_process";
import { promisify } from "node:util";

const run = promisify(execFile);

/** The state atoms the window carries now; empty when it has none. */
export async function windowState(id) {
  const { stdout } = await run("xprop", ["-id", String(id), "_NET_WM_STATE"]);
  // "_NET_WM_STATE(ATOM) = _NET_WM_STATE_ABOVE, _NET_WM_STATE_FULLSCREEN", or "... not found."
  const [, atoms = ""] = /=\s*(.*)$/m.exec(stdout) ?? [];
  return atoms.split(",").map((atom) => atom.trim()).filter(Boolean);
}

/** { width, height } of the X screen. */
export async function screenSize() {
  const { stdout } = await run("xdotool", ["getdisplaygeometry"]);
  const [width, height] = stdout.trim().split(/\s+/).map(Number);
  return { width, height };
}
