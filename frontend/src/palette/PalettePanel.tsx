import { Command } from "cmdk";
import { Search } from "lucide-react";
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { dispatchUiEvent, Layer, useLocale } from "../shell";
import { readText } from "../services/storage";
import { filterCommands, paletteCommands } from "./commands";
import { defaultEntryKey, paletteEntries, type PaletteEntry } from "./hits";
import { PaletteCommandItem, PaletteHit } from "./PaletteHit";
import { openNoteHit, runCommand } from "./runCommand";
import { usePaletteSearch } from "./usePaletteSearch";

const FOCUS_DELAY_MS = 50;
const headingClass = "[&_[cmdk-group-heading]]:px-3 [&_[cmdk-group-heading]]:py-1.5 [&_[cmdk-group-heading]]:text-xs [&_[cmdk-group-heading]]:font-semibold [&_[cmdk-group-heading]]:uppercase [&_[cmdk-group-heading]]:tracking-wide [&_[cmdk-group-heading]]:text-foreground/60";

export function PalettePanel({ onClose }: { onClose(): void }) {
  const { locale } = useLocale();
  const [query, setQuery] = useState("");
  const [selected, setSelected] = useState("");
  const input = useRef<HTMLInputElement>(null);
  // Read at each opening: the view can change while the palette is closed.
  const [viewMode] = useState(() => readText("notes-view-mode"));
  const commands = useMemo(() => paletteCommands({ viewMode, locale }), [viewMode, locale]);
  const { notes, tasks } = usePaletteSearch(query, () => setSelected(""));
  const shownCommands = useMemo(() => filterCommands(commands, query), [commands, query]);
  const entries = useMemo(() => paletteEntries(notes, tasks, shownCommands), [notes, tasks, shownCommands]);
  // An empty or vanished selection falls back to the typed command, else the first item.
  const value = entries.some((e) => e.key === selected) ? selected : defaultEntryKey(entries, query);

  useEffect(() => {
    const timer = setTimeout(() => input.current?.focus(), FOCUS_DELAY_MS);
    return () => clearTimeout(timer);
  }, []);

  const run = useCallback(
    (entry: PaletteEntry) => {
      onClose();
      if (entry.kind === "note") openNoteHit(entry.hit.id);
      else if (entry.kind === "task") dispatchUiEvent("corvella:open-tasks");
      else runCommand(entry.id, locale);
    },
    [onClose, locale],
  );

  const group = <K extends PaletteEntry["kind"]>(kind: K) => entries.filter((e): e is Extract<PaletteEntry, { kind: K }> => e.kind === kind);
  return (
    <Layer level="dialog" onEscape={onClose}>
      <div className="fixed inset-0 flex items-start justify-center bg-black/60 pt-[12vh]" data-testid="palette-backdrop" onMouseDown={(e) => e.target === e.currentTarget && onClose()}>
        <Command label="Command palette" shouldFilter={false} loop={false} value={value} onValueChange={setSelected} data-testid="command-palette" className={`flex max-h-[70vh] w-[560px] max-w-[calc(100vw-2rem)] flex-col overflow-hidden rounded-xl border border-white/10 bg-sidebar text-foreground shadow-2xl ${headingClass}`}>
          <div className="flex items-center gap-2 border-b border-white/10 px-4">
            <Search className="size-4 text-foreground/40" aria-hidden />
            <Command.Input ref={input} value={query} onValueChange={setQuery} placeholder="Search notes or type a command..." data-testid="palette-input" className="h-12 flex-1 bg-transparent text-sm text-foreground outline-none placeholder:text-foreground/40" />
          </div>
          <Command.List className="min-h-0 flex-1 overflow-y-auto p-2">
            <Command.Empty className="px-3 py-6 text-center text-sm text-foreground/50">No matches</Command.Empty>
            {notes.length > 0 && (
              <Command.Group heading="Notes">{group("note").map((e) => <PaletteHit key={e.key} entry={e} onRun={run} />)}</Command.Group>
            )}
            {tasks.length > 0 && (
              <Command.Group heading="Tasks">{group("task").map((e) => <PaletteHit key={e.key} entry={e} onRun={run} />)}</Command.Group>
            )}
            {shownCommands.length > 0 && (
              <Command.Group heading="Commands">{group("command").map((e) => <PaletteCommandItem key={e.key} entry={e} onRun={run} />)}</Command.Group>
            )}
          </Command.List>
          <p className="border-t border-white/10 px-4 py-2 text-xs text-foreground/60">↑↓ navigate · Enter select · Esc close</p>
        </Command>
      </div>
    </Layer>
  );
}
