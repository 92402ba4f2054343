// The X server side of the window: what is mapped, where, and input that
// only a real desktop delivers (global keys, the close button).
import { execFile, spawn } from "node:child_process";
import { existsSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";

const run = promisify(execFile);
const closeScript = fileURLToPath(new URL("./close_window.py", import.meta.url));
const imageScript = fileURLToPath(new URL("./window_image.py", import.meta.url));

async function xdotool(...args) {
  try {
    const { stdout } = await run("xdotool", args);
    return stdout.trim();
  } catch (error) {
    // "search" exits 1 when nothing matches.
    if (error.code === 1 && args[0] === "search") return "";
    throw error;
  }
}

/** Ids of the windows titled exactly `title`; only mapped ones when `visibleOnly`. */
export async function findWindows(title, { visibleOnly = false } = {}) {
  const args = ["search", ...(visibleOnly ? ["--onlyvisible"] : []), "--name", `^${title}$`];
  const out = await xdotool(...args);
  return out ? out.split("\n").map(Number) : [];
}

export async function windowPid(id) {
  return Number(await xdotool("getwindowpid", String(id)));
}

/** { x, y, width, height } of a window as the X server has it. */
export async function windowGeometry(id) {
  const out = await xdotool("getwindowgeometry", "--shell", String(id));
  const value = (key) => Number(new RegExp(`^${key}=(-?\\d+)$`, "m").exec(out)[1]);
  return { x: value("X"), y: value("Y"), width: value("WIDTH"), height: value("HEIGHT") };
}

/** The window manager's close button: a WM_DELETE_WINDOW message. */
export async function closeWindow(id) {
  await run("python3", [closeScript, String(id)]);
}

/** A digest of what the window `id` shows now, as the X server has it: equal digests, equal pixels. */
export async function windowImage(id) {
  const { stdout } = await run("python3", [imageScript, String(id)]);
  return stdout.trim();
}

/**
 * Resolves once the window `id` shows something other than the digest `before`;
 * false when it still shows the same after `timeout` ms.
 */
export async function windowChanged(id, before, timeout = 5000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) if ((await windowImage(id)) !== before) return true;
  return false;
}

/** Presses keys through the X server, as a keyboard would ("ctrl+alt+n"). */
export async function pressKeys(keys) {
  await xdotool("key", "--clearmodifiers", keys);
}

/**
 * Answers the desktop's save dialog (titled "Save File") with the keyboard:
 * Return accepts the suggested name in the suggested folder, `path` typed over
 * the name field saves there instead; `cancel` presses Escape.
 */
export async function answerSaveDialog({ path, cancel = false } = {}, timeout = 20000) {
  const end = Date.now() + timeout;
  let ids = [];
  while ((ids = await findWindows("Save File", { visibleOnly: true })).length === 0) {
    if (Date.now() > end) throw new Error("the save dialog never opened");
    await new Promise((r) => setTimeout(r, 200));
  }
  // Without a window manager the keyboard goes where the focus is put.
  await xdotool("windowfocus", "--sync", String(ids[0]));
  if (cancel) return xdotool("key", "Escape");
  if (path) {
    await xdotool("key", "ctrl+a");
    await xdotool("type", "--delay", "20", path);
  }
  await xdotool("key", "Return");
}

/**
 * Answers the desktop's open or folder dialog titled `title` with the keyboard:
 * Ctrl+L opens its location field, `path` is typed there and Return opens it.
 */
export async function answerOpenDialog(title, path, timeout = 20000) {
  const end = Date.now() + timeout;
  let ids = [];
  while ((ids = await findWindows(title, { visibleOnly: true })).length === 0) {
    if (Date.now() > end) throw new Error(`the dialog "${title}" never opened`);
    await new Promise((r) => setTimeout(r, 200));
  }
  await xdotool("windowfocus", "--sync", String(ids[0]));
  await xdotool("key", "ctrl+l");
  await xdotool("type", "--delay", "20", path);
  // The field's completion may take the first Return; the next one opens.
  while ((await findWindows(title, { visibleOnly: true })).length > 0) {
    if (Date.now() > end) throw new Error(`the dialog "${title}" did not take ${path}`);
    await xdotool("key", "Return");
    await new Promise((r) => setTimeout(r, 500));
  }
}

// The pointer's pace between moves, as a hand gives it; what is waited for is awaited apart.
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

/** Where the page of the window `id`, whose page is `view` ([innerWidth, innerHeight]), starts on the screen. */
async function pageOrigin(id, view) {
  const win = await windowGeometry(id);
  // The web view fills the window below any title bar the toolkit draws.
  return [win.x + win.width - view[0], win.y + win.height - view[1]];
}

/** Moves the X pointer to points given in page coordinates of the window `id`, whose page is `view` ([innerWidth, innerHeight]). */
async function pointerMover(id, view) {
  const [ox, oy] = await pageOrigin(id, view);
  return ([x, y]) => xdotool("mousemove", String(Math.round(ox + x)), String(Math.round(oy + y)));
}

/** Rests the X pointer on a point of the page in the window `id`, as a hover does. */
export async function hoverPointer(id, { at, view }) {
  await (await pointerMover(id, view))(at);
}

/**
 * Drags with the X server's own pointer inside the window `id`, from and to
 * points given in page coordinates ({ from: [x, y], to: [x, y], view: [innerWidth, innerHeight] }).
 * It first moves a few pixels, past the drag library's threshold, then walks
 * to the target in small steps at a hand's pace. It lets go once
 * `beforeRelease` resolves, with the button still held: the page may draw its
 * frames late under load, and a drag library that moves in animation frames
 * would otherwise be let go where it last drew.
 */
export async function dragPointer(id, { from, to, view }, { beforeRelease }) {
  const move = await pointerMover(id, view);
  await move(from);
  await xdotool("mousedown", "1");
  await pause(150);
  await move([from[0] + 8, from[1]]);
  await pause(150);
  const steps = 20;
  for (let i = 1; i <= steps; i++) {
    await move([from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps]);
    await pause(30);
  }
  await beforeRelease();
  await xdotool("mouseup", "1");
}

const dragSourceScript = fileURLToPath(new URL("./drag_source.py", import.meta.url));
// Debian's GTK bindings (python3-gi) belong to the system's interpreter, which a python3 earlier on PATH may not be.
const systemPython = existsSync("/usr/bin/python3") ? "/usr/bin/python3" : "python3";

/**
 * Drags onto the window `id` from another program: a small GTK window offers
 * `offer` ({ uris } as text/uri-list, as a file manager does, or { text }),
 * and the X server's pointer presses on it, walks to `at` (page coordinates,
 * with `view`, as for dragPointer) and lets go once the window has answered
 * what it would do with it, nudging the pointer there as a hand does until it
 * answers. Resolves with what the source heard: `taken` when the drop was not refused.
 */
export async function dragOnto(id, offer, { at, view }, timeout = 20000) {
  const args = offer.text !== undefined ? ["--text", offer.text] : offer.uris;
  const source = spawn(systemPython, [dragSourceScript, ...args], { stdio: ["ignore", "pipe", "inherit"] });
  const heard = [];
  const waiters = [];
  let exited = null;
  const wake = () => [...waiters].forEach((waiter) => waiter());
  source.on("exit", (code) => {
    exited = code;
    wake();
  });
  let partial = "";
  source.stdout.setEncoding("utf8").on("data", (text) => {
    // A line may come in pieces: only whole ones are heard.
    const lines = (partial + text).split("\n");
    partial = lines.pop();
    heard.push(...lines.filter(Boolean));
    wake();
  });
  const said = (pattern) => heard.some((line) => pattern.test(line));
  const hear = (pattern, what) =>
    new Promise((resolve, reject) => {
      const done = (settle) => {
        clearTimeout(timer);
        waiters.splice(waiters.indexOf(look), 1);
        settle();
      };
      const timer = setTimeout(() => done(() => reject(new Error(`the drag source never said ${what}; it said: ${heard.join(" | ")}`))), timeout);
      const look = () => {
        const line = heard.find((l) => pattern.test(l));
        if (line) done(() => resolve(line));
        else if (exited !== null) done(() => reject(new Error(`the drag source ended (${exited}) before it said ${what}; it said: ${heard.join(" | ")}`)));
      };
      waiters.push(look);
      look();
    });
  const to = (x, y) => xdotool("mousemove", String(Math.round(x)), String(Math.round(y)));
  try {
    const [x, y, width, height] = (await hear(/^ready /, "it was ready")).split(" ").slice(1).map(Number);
    const [sx, sy] = [x + width / 2, y + height / 2];
    await to(sx, sy);
    await xdotool("mousedown", "1");
    // Past the drag threshold within the source, then across to the target at a hand's pace.
    for (let i = 1; i <= 4; i++) {
      await to(sx + i * 6, sy);
      await pause(40);
    }
    const [ox, oy] = await pageOrigin(id, view);
    const [tx, ty] = [ox + at[0], oy + at[1]];
    const steps = 10;
    for (let i = 1; i <= steps; i++) {
      await to(sx + ((tx - sx) * i) / steps, sy + ((ty - sy) * i) / steps);
      await pause(40);
    }
    const end = Date.now() + timeout;
    for (let nudge = 0; !said(/^action (?!none)/); nudge++) {
      if (Date.now() > end) throw new Error(`the window never answered the drag; the source heard: ${heard.join(" | ")}`);
      await to(tx + (nudge % 2), ty);
      await pause(100);
    }
    await xdotool("mouseup", "1");
    await hear(/^ended$/, "that the drag ended");
    return { taken: !said(/^refused/), heard };
  } finally {
    source.kill();
  }
}
