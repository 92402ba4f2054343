// Search answers from the host: JSON arrays of { id, title, snippet }. Anything
// else (bad JSON, wrong shapes, a failed call) counts as no hits.

import type { CommandId, PaletteCommand } from "./commands";

export interface SearchHit {
  id: string;
  title: string;
  snippet: string;
}

const text = (value: unknown): string => (typeof value === "string" ? value : "");

export function parseHits(answer: unknown): SearchHit[] {
  if (typeof answer !== "string") return [];
  let parsed: unknown;
  try {
    parsed = JSON.parse(answer);
  } catch {
    return [];
  }
  if (!Array.isArray(parsed)) return [];
  const hits: SearchHit[] = [];
  for (const item of parsed as unknown[]) {
    if (typeof item !== "object" || item === null) continue;
    const { id, title, snippet } = item as Record<string, unknown>;
    // Ids arrive as text; a number would still name the row.
    const key = typeof id === "number" ? String(id) : text(id);
    if (key) hits.push({ id: key, title: text(title), snippet: text(snippet) });
  }
  return hits;
}

export type PaletteEntry =
  | { kind: "note"; key: string; hit: SearchHit }
  | { kind: "task"; key: string; hit: SearchHit }
  | { kind: "command"; key: string; id: CommandId; label: string };

/** One list for the one selection index: notes, then tasks, then commands. */
export function paletteEntries(
  notes: readonly SearchHit[],
  tasks: readonly SearchHit[],
  commands: readonly PaletteCommand[],
): PaletteEntry[] {
  return [
    ...notes.map((hit) => ({ kind: "note" as const, key: `note:${hit.id}`, hit })),
    ...tasks.map((hit) => ({ kind: "task" as const, key: `task:${hit.id}`, hit })),
    ...commands.map((c) => ({ kind: "command" as const, key: `command:${c.id}`, id: c.id, label: c.label })),
  ];
}

/**
 * The entry Enter runs before the user moves: a command whose whole name was
 * typed (in any case), else the first entry. A note that shares the name is
 * one arrow key away.
 */
export function defaultEntryKey(entries: readonly PaletteEntry[], query: string): string {
  const typed = query.trim().toLowerCase();
  const named = typed ? entries.find((e) => e.kind === "command" && e.label.toLowerCase() === typed) : undefined;
  return (named ?? entries[0])?.key ?? "";
}
