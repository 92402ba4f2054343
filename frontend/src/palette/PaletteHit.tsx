import { Command } from "cmdk";
import { memo } from "react";
import { CheckSquare, FileText } from "lucide-react";
import { plainTitle, sanitizeMarkup } from "../services/markup";
import type { PaletteEntry } from "./hits";

const itemClass =
  "flex cursor-pointer items-start gap-3 rounded-lg px-3 py-2 text-sm text-foreground/80 data-[selected=true]:bg-white/10 data-[selected=true]:text-foreground";

// The host marks matched words; they show in orange without a background.
const snippetClass = "line-clamp-2 text-xs text-foreground/50 [&_mark]:bg-transparent [&_mark]:text-orange-400";

interface Props {
  entry: Extract<PaletteEntry, { kind: "note" | "task" }>;
  onRun(entry: PaletteEntry): void;
}

/** A note or task hit: its title, and the host's snippet made safe (once per hit, not per selection move). */
export const PaletteHit = memo(function PaletteHit({ entry, onRun }: Props) {
  const Icon = entry.kind === "note" ? FileText : CheckSquare;
  return (
    <Command.Item value={entry.key} onSelect={() => onRun(entry)} className={itemClass} data-testid={`palette-${entry.kind}-hit`}>
      <Icon className="mt-0.5 size-4 shrink-0 text-foreground/50" aria-hidden />
      <span className="min-w-0">
        <span className="block truncate font-medium">{plainTitle(entry.hit.title) || "Untitled"}</span>
        {entry.hit.snippet && <span className={snippetClass} dangerouslySetInnerHTML={{ __html: sanitizeMarkup(entry.hit.snippet) }} />}
      </span>
    </Command.Item>
  );
});

export function PaletteCommandItem({ entry, onRun }: { entry: Extract<PaletteEntry, { kind: "command" }>; onRun(entry: PaletteEntry): void }) {
  return (
    <Command.Item value={entry.key} onSelect={() => onRun(entry)} className={itemClass} data-testid="palette-command">
      {entry.label}
    </Command.Item>
  );
}
