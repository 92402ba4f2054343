// The shortcut reference. "Mod" and "Alt" stand for the platform's two modifier names.

export interface Shortcut {
  keys: string[];
  description: string;
}

export interface ShortcutGroup {
  title: string;
  shortcuts: Shortcut[];
}

const table: ShortcutGroup[] = [
  { title: "Global", shortcuts: [{ keys: ["Mod", "Alt", "N"], description: "Quick Capture (works even outside the app)" }] },
  {
    title: "Navigation",
    shortcuts: [
      { keys: ["Mod", "K"], description: "Search / Open Command Palette" },
      { keys: ["Mod", "1"], description: "Go to Notes" },
      { keys: ["Mod", "2"], description: "Go to Tasks" },
      { keys: ["Mod", "\\"], description: "Toggle Sidebar" },
      { keys: ["Mod", "Shift", "L"], description: "Toggle Folder View (Tabs / Sidebar)" },
      { keys: ["Mod", "L"], description: "Lock now (with an app lock set)" },
      { keys: ["Esc"], description: "Clear Search / Unfocus" },
    ],
  },
  {
    title: "Kanban Board",
    shortcuts: [
      { keys: ["←", "→"], description: "Pan the board" },
      { keys: ["Mod", "+/-"], description: "Zoom cards in/out" },
      { keys: ["Mod", "0"], description: "Reset zoom" },
    ],
  },
  {
    title: "Editor",
    shortcuts: [
      { keys: ["Mod", "B"], description: "Bold" },
      { keys: ["Mod", "I"], description: "Italic" },
      { keys: ["Mod", "U"], description: "Underline" },
      { keys: ["Mod", "Shift", "C"], description: "Toggle Checkbox" },
      { keys: ["Mod", "Shift", "I"], description: "Insert Image…" },
      { keys: ["Mod", "Alt", "1-3"], description: "Headings 1-3" },
      { keys: ["Tab"], description: "Indent" },
      { keys: ["Shift", "Tab"], description: "Outdent" },
      { keys: ["Enter"], description: "Soft Line Break" },
      { keys: ["Shift", "Enter"], description: "New Block" },
      { keys: ["Mod", "Enter"], description: "Save Note" },
    ],
  },
  {
    title: "Note Management",
    shortcuts: [
      { keys: ["Mod", "Shift", "F"], description: "Move to Project" },
      { keys: ["Mod", "P"], description: "Pin / Unpin Note" },
      { keys: ["Mod", "D"], description: "Delete Note" },
      { keys: ["Mod", "/"], description: "Insert Slash Command" },
    ],
  },
];

export function isMacPlatform(platform: string): boolean {
  return platform.toUpperCase().includes("MAC");
}

/** The reference with the modifiers named as the platform names them. */
export function shortcutGroups(platform: string): ShortcutGroup[] {
  const mac = isMacPlatform(platform);
  const names: Record<string, string> = { Mod: mac ? "⌘" : "Ctrl", Alt: mac ? "Option" : "Alt" };
  return table.map((group) => ({
    title: group.title,
    shortcuts: group.shortcuts.map((s) => ({ ...s, keys: s.keys.map((k) => names[k] ?? k) })),
  }));
}
