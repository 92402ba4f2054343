import { PenLine } from "lucide-react";
import { textOn } from "../appearance";
import type { PresetTheme } from "./presets";

const chips = ["DAILY PLANNING", "BOOKS", "DAILY PLANNING", "WORK"];
const lines = [
  "Your ideas deserve to be written beautifully",
  "True productivity is born not in hustle, but in silence",
  "Allow your thoughts to take shape on these pages",
  "Choose a style that resonates with your mood today",
];

interface PresetCardProps {
  preset: PresetTheme;
  chosen: boolean;
  disabled: boolean;
  onChoose(): void;
}

/** A ready-made theme: its name, a small picture of the app in its colours, and its description. */
export function PresetCard({ preset, chosen, disabled, onChoose }: PresetCardProps) {
  const { background, sidebar, text, accent } = preset.theme;
  return (
    <button
      type="button"
      data-testid={`preset-${preset.id}`}
      aria-pressed={chosen}
      disabled={disabled}
      onClick={onChoose}
      className="flex flex-col overflow-hidden rounded-xl border-2 text-left transition focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary disabled:cursor-wait"
      style={{ borderColor: chosen ? accent : "rgb(255 255 255 / 0.1)", boxShadow: chosen ? `0 0 18px ${accent}88` : undefined }}
    >
      <span className="px-3 py-1.5 text-sm font-semibold" style={{ backgroundColor: sidebar, color: text }}>
        {preset.name}
      </span>
      <span aria-hidden className="relative flex flex-col gap-1.5 p-2.5" style={{ backgroundColor: background, color: text }}>
        <span className="rounded-md px-2 py-0.5 text-[9px] opacity-70" style={{ backgroundColor: sidebar }}>
          Search
        </span>
        <span className="flex flex-wrap gap-1">
          {chips.map((chip, i) => (
            <span key={i} className="rounded px-1 text-[7px] font-semibold" style={i % 2 === 0 ? { backgroundColor: accent, color: textOn(accent) } : { backgroundColor: sidebar }}>
              {chip}
            </span>
          ))}
        </span>
        {lines.map((line) => (
          <span key={line} className="truncate rounded px-1.5 py-0.5 text-[8px]" style={{ backgroundColor: preset.notesTint }}>
            <b>note title</b> {line}
          </span>
        ))}
        <span className="absolute right-2 bottom-2 flex h-5 w-5 items-center justify-center rounded-full" style={{ backgroundColor: accent }}>
          <PenLine size={10} color={background} />
        </span>
      </span>
      <span className="bg-black/40 px-3 py-1.5 text-xs text-white/70">{preset.description}</span>
    </button>
  );
}
