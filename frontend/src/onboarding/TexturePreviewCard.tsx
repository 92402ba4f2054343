import { Check } from "lucide-react";
import { TextureLayerView, type TextureSettings } from "../textures";
import type { PresetTheme } from "./presets";

const items = ["Hand-ground coffee and reading a book", "Creating an aesthetic lunch", "Sport", "Workspace tidy, candle, 10-min meditation"];

/** A note in the chosen colours under the chosen texture; only on windows 640 pixels wide or more. */
export function TexturePreviewCard({ settings, preset }: { settings: TextureSettings; preset: PresetTheme | null }) {
  const accent = preset?.theme.accent ?? "#FF9500";
  return (
    <div
      data-testid="chooser-preview"
      className="relative isolate hidden w-[220px] shrink-0 flex-col gap-3 self-start overflow-hidden rounded-xl p-4 sm:flex"
      style={{ backgroundColor: preset?.notesTint ?? "#1c1c2e", color: preset?.theme.text ?? "#ffffff" }}
    >
      <TextureLayerView settings={settings} />
      <h3 className="flex items-center justify-center gap-2 text-xs font-semibold tracking-wide">
        <span aria-hidden className="h-1.5 w-1.5 rounded-full" style={{ backgroundColor: accent }} />
        DAILY PLANNING
        <span aria-hidden className="h-1.5 w-1.5 rounded-full" style={{ backgroundColor: accent }} />
      </h3>
      <ul className="flex flex-col gap-2 text-xs">
        {items.map((item) => (
          <li key={item} className="flex items-start gap-2">
            <span aria-hidden className="mt-0.5 flex h-3.5 w-3.5 shrink-0 items-center justify-center rounded" style={{ backgroundColor: accent }}>
              <Check size={10} color="#000" />
            </span>
            <span className="line-through opacity-80">{item}</span>
          </li>
        ))}
      </ul>
    </div>
  );
}
