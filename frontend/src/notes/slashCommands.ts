// The search field's slash commands and the rule for what the field accepts.
import type { ListedNote } from "./noteRecords";

export const MAX_SEARCH_LENGTH = 100;
export const DOWNLOAD_ALL = "/download all notes";
/** Chosen from the list, it leaves "/tag " in the field for the name. */
export const TAG_FILTER = "/tag";
export const slashCommands = [DOWNLOAD_ALL, TAG_FILTER] as const;
export type SlashCommand = (typeof slashCommands)[number];

export const searchTooLong = (text: string): boolean => text.trim().length > MAX_SEARCH_LENGTH;

/** The commands a field text offers: it starts with "/" (but not "/?"); what follows is matched as a case-insensitive substring. */
export function matchingCommands(text: string): SlashCommand[] {
  if (!text.startsWith("/") || text.startsWith("/?")) return [];
  const wanted = text.slice(1).toLowerCase();
  return slashCommands.filter((command) => command.slice(1).includes(wanted));
}

/** The name in "/tag name", trimmed; null for any other text. */
export function tagCommand(text: string): string | null {
  const match = /^\/tag(?:\s+(.*))?$/i.exec(text.trim());
  return match ? (match[1] ?? "").trim() : null;
}

/** Every shown note as one Markdown text: the pinned ones first under their own heading. */
export function allNotesMarkdown(shown: readonly ListedNote[], contents: ReadonlyMap<string, string>): string {
  const section = (heading: string, notes: readonly ListedNote[]) => [
    heading,
    "",
    ...notes.flatMap((n) => [`### ${n.title}`, contents.get(n.id) ?? "", ""]),
  ];
  const pinned = shown.filter((n) => n.pinned);
  const lines = ["# All Notes", ""];
  if (pinned.length > 0) lines.push(...section("## Pinned Notes", pinned));
  lines.push(...section("## Notes", shown.filter((n) => !n.pinned)));
  return lines.join("\n");
}
