// The tray icon's menu, driven the way a panel drives it: over the D-Bus menu
// interface the indicator exports on the session bus.
import { execFile } from "node:child_process";
import { promisify } from "node:util";

const run = promisify(execFile);

/** The bus name the program's tray registers under: its application id, the same in every test run. */
export const trayBus = "app.corvella.desktop_1a2b3c";

async function gdbus(...args) {
  const { stdout } = await run("gdbus", ["call", "--session", ...args]);
  return stdout.trim();
}

/** The object path of the menu that `busName` exports. */
async function findMenu(busName) {
  const { stdout } = await run("gdbus", ["introspect", "--session", "--dest", busName, "--object-path", "/", "--recurse", "--only-properties"]);
  const match = /^\s*node (\/\S*\/Menu) \{/m.exec(stdout) ?? /^\s*node (\/org\/ayatana\/NotificationItem\/[^\s/]+\/Menu)/m.exec(stdout);
  if (!match) throw new Error(`no tray menu exported by ${busName}`);
  return match[1];
}

/** The menu's items as [{ id, label, type, enabled, checked }], top to bottom, separators included. */
export async function trayItems(busName) {
  const path = await findMenu(busName);
  const layout = await gdbus("--dest", busName, "--object-path", path, "--method", "com.canonical.dbusmenu.GetLayout", "--", "0", "-1", "[]");
  const items = [];
  for (const match of layout.matchAll(/<\((\d+), \{([^}]*)\}/g)) {
    const props = match[2];
    const label = /'label': <'([^']*)'>/.exec(props)?.[1] ?? "";
    const type = /'type': <'([^']*)'>/.exec(props)?.[1] ?? "standard";
    const checked = /'toggle-state': <1>/.test(props);
    items.push({ id: Number(match[1]), label, type, enabled: !/'enabled': <false>/.test(props), checked });
  }
  return { path, items };
}

/** Clicks the item labelled `label`. */
export async function clickTrayItem(busName, label) {
  const { path, items } = await trayItems(busName);
  const item = items.find((i) => i.label === label);
  if (!item) throw new Error(`no tray item "${label}" in ${JSON.stringify(items)}`);
  await gdbus("--dest", busName, "--object-path", path, "--method", "com.canonical.dbusmenu.Event", "--", String(item.id), "clicked", "<int32 0>", "0");
}
