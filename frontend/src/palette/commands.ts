// The palette's fixed commands, in the order they are listed. Two labels name
// the state they switch away from, so they depend on stored preferences.

export type CommandId =
  | "new-note"
  | "filter-tag"
  | "rename-tag"
  | "quick-capture"
  | "open-tasks"
  | "open-reminders"
  | "open-trash"
  | "toggle-view"
  | "history"
  | "print"
  | "language"
  | "app-lock"
  | "lock-now"
  | "export-backup"
  | "import-backup"
  | "import-notes"
  | "import-markdown"
  | "import-board"
  | "clipper-token";

export interface PaletteCommand {
  id: CommandId;
  label: string;
}

/** What the labels depend on: the stored "notes-view-mode" and "app-locale" values. */
export interface CommandContext {
  viewMode: string | null;
  locale: string | null;
}

export function paletteCommands({ viewMode, locale }: CommandContext): PaletteCommand[] {
  return [
    { id: "new-note", label: "New note" },
    { id: "quick-capture", label: "Quick capture" },
    { id: "open-tasks", label: "Open Tasks" },
    { id: "open-reminders", label: "Open Reminders" },
    { id: "open-trash", label: "Open Trash" },
    {
      id: "toggle-view",
      label: viewMode === "sidebar" ? "Switch view: Notebooks sidebar → Folder tabs" : "Switch view: Folder tabs → Notebooks sidebar",
    },
    { id: "history", label: "History of current note" },
    { id: "print", label: "Print / Save as PDF" },
    { id: "language", label: locale === "ru" ? "Language: Русский → English" : "Language: English → Русский" },
    { id: "app-lock", label: "App lock password..." },
    { id: "lock-now", label: "Lock now" },
    { id: "export-backup", label: "Export backup (JSON)" },
    { id: "import-backup", label: "Import backup (JSON)" },
    { id: "import-notes", label: "Import notes…" },
    { id: "import-markdown", label: "Import Markdown folder" },
    { id: "import-board", label: "Import board (JSON)" },
    { id: "clipper-token", label: "Web Clipper: copy pairing token" },
    { id: "filter-tag", label: "Filter by tag…" },
    { id: "rename-tag", label: "Rename tag…" },
  ];
}

/** Case-insensitive substring match on the trimmed query; a blank query keeps all. */
export function filterCommands(commands: readonly PaletteCommand[], query: string): PaletteCommand[] {
  const needle = query.trim().toLowerCase();
  if (!needle) return [...commands];
  return commands.filter((c) => c.label.toLowerCase().includes(needle));
}

/** The language the "Language" command switches to. */
export const otherLocale = (locale: string | null): "en" | "ru" => (locale === "ru" ? "en" : "ru");
